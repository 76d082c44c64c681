/*
 * Puts together the visible shapes of the gameplay scene from primitive meshes and hands each back
 * as a root object for the caller to place. Paint makes a coloured material and Part hangs a mesh
 * under a root, so most builders are short lists of parts measured from the root's own origin.
 * LevelWorldLook works differently: it delegates the building and wraps that call in a save and
 * restore of the global RenderSettings, which the whole scene shares.
 */
#include "content/gameplay/Looks.h"

#include <memory>

#include "content/world/LevelWorld.h"
#include "content/world/WorldMaterials.h"
#include "platform/core/Core.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderSettings.h"

namespace fh::content {
namespace {

// Asks for a new material on each call, so recolouring one part later does not recolour another.
std::shared_ptr<Material> Paint(Color color) {
  auto material = Material::Create(ShaderKind::Standard, "Paint");
  material->set_color(color);
  return material;
}

// The position is set after parenting and is local, so a part moves with its root wherever the
// root is placed.
GameObject* Part(GameObject* parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                 glm::vec3 position) {
  GameObject* part = GameObject::Create(name);
  part->transform()->SetParent(parent->transform(), false);
  part->transform()->set_localPosition(position);
  MeshRenderer::AddTo(part, std::move(mesh), std::move(material));
  return part;
}

// What RenderSettings holds of the scene's look.
struct SceneLook {
  std::shared_ptr<Material> skybox;
  bool fog;
  Color fogColor;
  FogMode fogMode;
  float fogDensity;
  Color ambientLight, ambientGroundColor;
  float ambientIntensity;
  Ref<Light> sun;

  // The braces fill the fields in declaration order, so a field added or moved in the struct needs
  // the same change here and in Restore.
  static SceneLook Save() {
    return {RenderSettings::skybox,     RenderSettings::fog,          RenderSettings::fogColor,
            RenderSettings::fogMode,    RenderSettings::fogDensity,   RenderSettings::ambientLight,
            RenderSettings::ambientGroundColor, RenderSettings::ambientIntensity, RenderSettings::sun};
  }
  void Restore() const {
    RenderSettings::skybox = skybox;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::ambientGroundColor = ambientGroundColor;
    RenderSettings::ambientIntensity = ambientIntensity;
    RenderSettings::sun = sun;
  }
};

constexpr Color kTruckColors[] = {Color::Rgb(200, 40, 36),  Color::Rgb(36, 96, 200),  Color::Rgb(240, 190, 30),
                                  Color::Rgb(40, 150, 70),  Color::Rgb(235, 235, 235), Color::Rgb(30, 30, 34),
                                  Color::Rgb(240, 120, 20), Color::Rgb(120, 60, 170)};

}  // namespace

// The scene keeps one sun (the level controller's DirectionalLight) and the sky and fog the
// level start sets by the level index; the weather of the level changes them later. So the
// world's own sun is left dark and the scene's look is kept as it was.
GameObject* LevelWorldLook(const LevelData& level) {
  // The copy has to be taken before the build, since the settings are global and the build may
  // overwrite them.
  const SceneLook kept = SceneLook::Save();
  GameObject* world = BuildLevelWorld(level);
  kept.Restore();
  if (Transform* sun = world->transform()->Find("Sun")) sun->gameObject()->SetActive(false);
  return world;
}

// The index wraps round the eight colours: truck 0 is red, truck 7 purple and truck 8 red again.
GameObject* TruckLook(int index) {
  const Color paint = kTruckColors[static_cast<size_t>(index) % std::size(kTruckColors)];
  GameObject* body = GameObject::Create("Model");
  Part(body, "Chassis", ProceduralMesh::Box({2.3f, 0.6f, 7.0f}, 0.05f), Paint(Color::Rgb(40, 40, 44)), {0, 1.0f, 0});
  Part(body, "Cab", ProceduralMesh::Box({2.4f, 2.2f, 2.2f}, 0.15f), Paint(paint), {0, 2.4f, 2.4f});
  // The cab's front face is at 2.4 + 1.1 = 3.5, so the pane, centred at 3.52, stands slightly
  // proud of it and does not flicker against it.
  Part(body, "Windscreen", ProceduralMesh::Box({2.2f, 0.9f, 0.1f}, 0.02f), PropMat(PropMaterial::Glass), {0, 2.9f, 3.52f});
  return body;
}

GameObject* TruckWheelLook(int, float radius) {
  GameObject* wheel = GameObject::Create("WheelModel");
  GameObject* tyre = Part(wheel, "Tyre", ProceduralMesh::Cylinder(radius, 0.4f, 14), PropMat(PropMaterial::Rubber), {0, 0, 0});
  // The turn lays the cylinder's axis across the truck. It is made on the child, which leaves the
  // wheel root unrotated for whoever spins or steers it.
  tyre->transform()->set_localEulerAngles({0, 0, 90});
  return wheel;
}

// The origin is at the trailer's front end: the tank runs from z 0 back to -10. Even indices get
// the grey tank, odd ones the yellow.
GameObject* TrailerLook(int index) {
  GameObject* body = GameObject::Create("Model");
  const Color tank = index % 2 == 0 ? Color::Rgb(210, 214, 220) : Color::Rgb(230, 200, 60);
  GameObject* barrel = Part(body, "Tank", ProceduralMesh::Cylinder(1.2f, 10.0f, 18), Paint(tank), {0, 1.7f, -5.0f});
  barrel->transform()->set_localEulerAngles({90, 0, 0});
  // The frame's top is at 0.3 + 0.2 = 0.5, exactly where the tank's underside is (1.7 - 1.2), so
  // the two touch.
  Part(body, "Frame", ProceduralMesh::Box({2.2f, 0.4f, 11.0f}), Paint(Color::Rgb(40, 40, 44)), {0, 0.3f, -5.0f});
  return body;
}

GameObject* PoliceGuardLook() {
  GameObject* guard = GameObject::Create("Model");
  Part(guard, "Body", ProceduralMesh::Box({0.5f, 1.2f, 0.3f}), Paint(Color::Rgb(30, 50, 110)), {0, 0.9f, 0});
  Part(guard, "Head", ProceduralMesh::Sphere(0.16f), Paint(Color::Rgb(220, 180, 140)), {0, 1.7f, 0});
  return guard;
}

GameObject* PoliceCarLook() {
  GameObject* car = GameObject::Create("Model");
  Part(car, "Body", ProceduralMesh::Box({1.8f, 1.0f, 4.4f}, 0.1f), Paint(Color::White()), {0, 0.8f, 0});
  // The light bar's underside is at 1.3, level with the body's roof (0.8 + 0.5).
  Part(car, "Lights", ProceduralMesh::Box({1.0f, 0.2f, 0.3f}), PropMat(PropMaterial::BlueLamp), {0, 1.4f, 0});
  return car;
}

GameObject* GateLook() {
  GameObject* gate = GameObject::Create("Model");
  Part(gate, "Post", ProceduralMesh::Box({0.4f, 1.2f, 0.4f}), Paint(Color::Rgb(90, 90, 96)), {0, 0.6f, 0});
  GameObject* arm = GameObject::Create("Arm");  // the pivot on top of the post
  arm->transform()->SetParent(gate->transform(), false);
  arm->transform()->set_localPosition({0, 1.1f, 0});
  // Shifted by half its length, so the bar reaches from 0 to 8 along the arm and swings about its
  // end, not its middle.
  Part(arm, "Bar", ProceduralMesh::Box({8.0f, 0.2f, 0.2f}), Paint(Color::Rgb(220, 40, 40)), {4.0f, 0, 0});
  return gate;
}

GameObject* WorkerLook() {
  GameObject* worker = GameObject::Create("Model");
  Part(worker, "Body", ProceduralMesh::Box({0.5f, 1.2f, 0.3f}), Paint(Color::Rgb(240, 130, 20)), {0, 0.9f, 0});
  Part(worker, "Helmet", ProceduralMesh::Sphere(0.18f), Paint(Color::Rgb(250, 220, 40)), {0, 1.7f, 0});
  return worker;
}

// The mesh sits on the root itself and is centred there, so a box meant to stand on the ground
// must be raised by half its height.
GameObject* BoxLook(const char* name, glm::vec3 size, Color color) {
  GameObject* box = GameObject::Create(name);
  MeshRenderer::AddTo(box, ProceduralMesh::Box(size), Paint(color));
  return box;
}

}  // namespace fh::content
