#include "content/menu/GarageShowroom.h"

#include "content/world/TrailerModels.h"
#include "content/world/TruckModels.h"

#include <array>
#include <memory>
#include <string>

#include "menu/CarsValues.h"
#include "menu/MainMenuManager.h"
#include "menu/ShowroomTurntable.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Texture2D.h"

namespace fh::content {
namespace {

// What the garage sells: name, price in coins and the four stats the bars show.
struct GarageItem {
  const char* name;
  float price;
  float engine, accleration, handling, brakes;
  Color paint;
};

constexpr std::array<GarageItem, kGarageTruckCount> kTrucks{{
    {"Hauler 300", 0, 1400, 11, 20, 900, Color::Rgb(210, 40, 36)},
    {"Ridge King", 2500, 1900, 14, 26, 1100, Color::Rgb(30, 96, 200)},
    {"Iron Bull", 4000, 2300, 17, 30, 1300, Color::Rgb(246, 190, 20)},
    {"Night Runner", 6500, 2700, 20, 35, 1500, Color::Rgb(40, 42, 48)},
    {"Titan XL", 9000, 3100, 24, 40, 1700, Color::Rgb(236, 236, 240)},
    {"Storm Chaser", 12000, 3450, 28, 46, 1950, Color::Rgb(30, 150, 80)},
    {"Desert Fox", 15000, 3800, 31, 50, 2200, Color::Rgb(214, 120, 48)},
    {"Royal Freight", 20000, 4200, 35, 56, 2500, Color::Rgb(110, 40, 150)},
}};

constexpr std::array<GarageItem, kGarageTrailerCount> kTrailers{{
    {"Tanker 20K", 0, 1200, 10, 22, 1000, Color::Rgb(200, 204, 210)},
    {"Chrome Line", 2000, 1500, 13, 25, 1150, Color::Rgb(226, 230, 236)},
    {"Fuel Master", 3500, 1900, 15, 29, 1300, Color::Rgb(240, 150, 20)},
    {"Long Hauler", 5500, 2300, 18, 33, 1500, Color::Rgb(40, 110, 200)},
    {"Twin Tank", 8000, 2800, 22, 38, 1700, Color::Rgb(200, 36, 40)},
    {"Gold Liner", 11000, 3300, 26, 44, 1900, Color::Rgb(212, 170, 60)},
    {"Arctic Cell", 14000, 3700, 29, 48, 2100, Color::Rgb(150, 210, 235)},
    {"Black Diamond", 18000, 4100, 33, 54, 2400, Color::Rgb(30, 30, 34)},
}};

// The paints of the colour buttons, in their order: black, blue, yellow, green, red.
const std::array<Color, CarsValues::kPaintCount> kPaints{Color::Rgb(24, 24, 28), Color::Rgb(30, 90, 210),
                                                         Color::Rgb(250, 210, 20), Color::Rgb(40, 170, 70),
                                                         Color::Rgb(210, 36, 32)};

std::shared_ptr<Material> Paint(Color color, float gloss = 0.5f) {
  auto material = Material::Create(ShaderKind::Standard, "GaragePaint");
  material->set_color(color);
  material->SetFloat("_Glossiness", gloss);
  return material;
}

SceneObject* Part(Transform* parent, std::string name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                 glm::vec3 position, glm::vec3 euler = {0, 0, 0}) {
  SceneObject* part = SceneObject::Create(std::move(name));
  part->transform()->SetParent(parent, false);
  part->transform()->set_localPosition(position);
  part->transform()->set_localAngles(euler);
  MeshRenderer::AddTo(part, std::move(mesh), std::move(material));
  return part;
}

void AddPaintTextures(CarsValues& values) {
  for (const Color& c : kPaints) values.tex.push_back(Texture2D::Solid(c));
}

}  // namespace

Color GaragePaintColor(int paint) { return kPaints[static_cast<size_t>(paint) % kPaints.size()]; }

// The garage shows the same models the gameplay scene drives.
SceneObject* MakeGarageTruckModel(int index) { return BuildTruckModel(index); }
SceneObject* MakeGarageTrailerModel(int index) { return BuildTrailerModel(index); }

void BuildGarageShowroom(MainMenuManager& menu) {
  SceneObject* garage = SceneObject::Create("GarageElements");
  Transform* g = garage->transform();

  SceneObject* cameraObject = SceneObject::Create("GarageCamera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform()->SetParent(g, false);
  cameraObject->transform()->set_localPosition({9.5f, 5.0f, 11.0f});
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
  turntable->AddComponent<ShowroomTurntable>();
  Part(turntable->transform(), "Platform", ProceduralMesh::Cylinder(7.5f, 0.16f, 48),
       Paint(Color::Rgb(70, 80, 100), 0.6f), {0, 0.0f, 0});

  SceneObject* trucks = SceneObject::Create("Trucks");
  trucks->transform()->SetParent(turntable->transform(), false);
  SceneObject* trailers = SceneObject::Create("Trailers");
  trailers->transform()->SetParent(turntable->transform(), false);
  trailers->SetActive(false);

  const auto addItem = [](SceneObject* model, Transform* group, const GarageItem& item) {
    model->transform()->SetParent(group, false);
    model->transform()->set_localPosition({0, 0.08f, 0});
    model->SetActive(false);
    auto* values = model->AddComponent<CarsValues>();
    values->carName = item.name;
    values->price = item.price;
    values->engine = item.engine;
    values->accleration = item.accleration;
    values->handling = item.handling;
    values->brakes = item.brakes;
    if (Transform* body = model->transform()->Find("Body"))
      values->rend = body->sceneObject()->GetComponent<MeshRenderer>();
    AddPaintTextures(*values);
    return model;
  };
  for (int i = 0; i < kGarageTruckCount; ++i)
    menu.objects.emplace_back(addItem(MakeGarageTruckModel(i), trucks->transform(), kTrucks[static_cast<size_t>(i)]));
  // A tanker is twice a truck's length: the showroom shows it smaller so it fits the turntable.
  constexpr float kTrailerShowScale = 0.6f;
  trailers->transform()->set_localScale(glm::vec3(kTrailerShowScale));
  for (int i = 0; i < kGarageTrailerCount; ++i)
    menu.trailerObjects.emplace_back(
        addItem(MakeGarageTrailerModel(i), trailers->transform(), kTrailers[static_cast<size_t>(i)]));

  menu.GarageElements = garage;
  menu.Trucks = trucks;
  menu.Trailers = trailers;
  garage->SetActive(false);
}

}  // namespace fh::content
