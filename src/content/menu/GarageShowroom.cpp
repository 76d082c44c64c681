/*
 * Builds the garage's 3D scene in code and hands it to the menu. Stock data from LoadGarageData
 * and solid textures from the paint table meet in the CarsValues put on each model, while
 * GaragePaintColor gives the same table to the swatches of the garage panel. The root, the trailer
 * group and the single models all start inactive, so an item is seen only once its model, its
 * group and the root are active.
 */
#include "content/menu/GarageShowroom.h"

#include "content/menu/GarageData.h"
#include "content/world/TrailerModels.h"
#include "content/world/TruckModels.h"

#include <array>
#include <memory>
#include <string>

#include "menu/CarsValues.h"
#include "menu/MainMenuManager.h"
#include "menu/ShowroomTurntable.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Texture2D.h"

namespace fh::content {
namespace {

// The paints of the colour buttons, in their order: black, blue, yellow, green, red.
const std::array<Color, CarsValues::kPaintCount> kPaints{Color::Rgb(24, 24, 28), Color::Rgb(30, 90, 210),
                                                         Color::Rgb(250, 210, 20), Color::Rgb(40, 170, 70),
                                                         Color::Rgb(210, 36, 32)};

// Makes a new material at each call, so changing the floor's look leaves the platform's alone.
std::shared_ptr<Material> Paint(Color color, float gloss = 0.5f) {
  auto material = Material::Create(ShaderKind::Standard, "GaragePaint");
  material->set_color(color);
  material->SetFloat("_Glossiness", gloss);
  return material;
}

// Position and angles are set after parenting, so they are relative to the parent.
SceneObject* Part(Transform* parent, std::string name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                 glm::vec3 position, glm::vec3 euler = {0, 0, 0}) {
  SceneObject* part = SceneObject::Create(std::move(name));
  part->transform()->SetParent(parent, false);
  part->transform()->set_localPosition(position);
  part->transform()->set_localAngles(euler);
  MeshRenderer::AddTo(part, std::move(mesh), std::move(material));
  return part;
}

// Appends in table order, so tex[i] carries kPaints[i] on a fresh CarsValues. A second call on the
// same item would add the five again.
void AddPaintTextures(CarsValues& values) {
  for (const Color& c : kPaints) values.tex.push_back(Texture2D::Solid(c));
}

}  // namespace

// An index past the end wraps around: 5 gives black again and 7 gives yellow. A negative one does
// not count from the back, because the cast comes first: -1 ends at 0, black.
Color GaragePaintColor(int paint) { return kPaints[static_cast<size_t>(paint) % kPaints.size()]; }

// The garage shows the same models the gameplay scene drives.
SceneObject* MakeGarageTruckModel(int index) { return BuildTruckModel(index); }
SceneObject* MakeGarageTrailerModel(int index) { return BuildTrailerModel(index); }

// Run once per menu, as the models are appended to its lists. It must come before
// BuildModesScreen, which copies GarageElements when it builds its back button.
void BuildGarageShowroom(MainMenuManager& menu) {
  SceneObject* garage = SceneObject::Create("GarageElements");
  Transform* g = garage->transform();

  SceneObject* cameraObject = SceneObject::Create("GarageCamera");
  cameraObject->tag = Camera::kMainCameraTag;
  cameraObject->transform()->SetParent(g, false);
  cameraObject->transform()->set_localPosition({9.5f, 5.0f, 11.0f});
  // LookAt works from the current position, so the position is set first. The models face +Z, and
  // from +X and +Z the camera sees their front and one side.
  cameraObject->transform()->LookAt(glm::vec3(0, 1.8f, 0));
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->fieldOfView = 42;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::Rgb(22, 34, 58);

  SceneObject* sun = SceneObject::Create("ShowroomLight");
  sun->transform()->SetParent(g, false);
  sun->transform()->set_localAngles({48, -35, 0});
  auto* light = sun->AddComponent<Light>();
  light->intensity = 1.15f;
  light->color = Color::Rgb(255, 246, 232);

  Part(g, "Floor", ProceduralMesh::Plane({80, 80}), Paint(Color::Rgb(30, 36, 48), 0.2f), {0, -0.02f, 0});
  SceneObject* turntable = SceneObject::Create("Turntable");
  turntable->transform()->SetParent(g, false);
  // The platform and both groups are children of the turntable, so they turn as one.
  turntable->AddComponent<ShowroomTurntable>();
  Part(turntable->transform(), "Platform", ProceduralMesh::Cylinder(7.5f, 0.16f, 48),
       Paint(Color::Rgb(70, 80, 100), 0.6f), {0, 0.0f, 0});

  SceneObject* trucks = SceneObject::Create("Trucks");
  trucks->transform()->SetParent(turntable->transform(), false);
  SceneObject* trailers = SceneObject::Create("Trailers");
  trailers->transform()->SetParent(turntable->transform(), false);
  trailers->SetActive(false);

  // A bad garage file leaves only the first, free truck and trailer on show, without stats.
  GarageLoad stock = LoadGarageData(kGarageTruckCount, kGarageTrailerCount);
  if (!stock.data) {
    Log::Error(stock.error + "; the garage offers only its first truck and trailer");
    stock.data = GarageData{{GarageItemData{}}, {GarageItemData{}}};
  }

  // Shared by both groups: hangs the model in its group, hides it and copies the item's figures
  // into its CarsValues.
  const auto addItem = [](SceneObject* model, Transform* group, const GarageItemData& item) {
    model->transform()->SetParent(group, false);
    // The lift of 0.08 is half the platform's height of 0.16.
    model->transform()->set_localPosition({0, 0.08f, 0});
    model->SetActive(false);
    auto* values = model->AddComponent<CarsValues>();
    values->carName = item.name;
    values->price = item.price;
    values->engine = item.engine;
    values->accleration = item.accleration;
    values->handling = item.handling;
    values->brakes = item.brakes;
    // Looks for the painted part by name. A model without a Body child gets no rend here.
    if (Transform* body = model->transform()->Find("Body"))
      values->rend = body->sceneObject()->GetComponent<MeshRenderer>();
    AddPaintTextures(*values);
    return model;
  };
  // The loops run over the loaded lists, not the model constants, so the fallback yields one model
  // each. Entry i, model i and objects[i] belong together.
  for (size_t i = 0; i < stock.data->trucks.size(); ++i)
    menu.objects.emplace_back(
        addItem(MakeGarageTruckModel(static_cast<int>(i)), trucks->transform(), stock.data->trucks[i]));
  // A tanker is twice a truck's length: the showroom shows it smaller so it fits the turntable.
  constexpr float kTrailerShowScale = 0.6f;
  trailers->transform()->set_localScale(glm::vec3(kTrailerShowScale));
  for (size_t i = 0; i < stock.data->trailers.size(); ++i)
    menu.trailerObjects.emplace_back(
        addItem(MakeGarageTrailerModel(static_cast<int>(i)), trailers->transform(), stock.data->trailers[i]));

  menu.GarageElements = garage;
  menu.Trucks = trucks;
  menu.Trailers = trailers;
  // Switched off only after everything is in place, which hides camera, light and models together.
  garage->SetActive(false);
}

}  // namespace fh::content
