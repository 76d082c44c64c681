/*
 * Assembles the objects the stunt scenes have in common and hands several of them back for the
 * caller to adjust. Some helpers also write shared state: the render settings, the resource
 * registry and the tags on a vehicle's parts. Scene builders register the materials first, so the
 * paint names exist by the time a body gets its paint component. The pedals are wired to whichever
 * vehicle controllers are in the scene at that moment, so vehicles have to be built before the
 * pedals.
 */
#include "content/kit/KitParts.h"

#include <cmath>
#include <vector>

#include "content/gameplay/HudControls.h"
#include "content/gameplay/TruckTemplates.h"
#include "content/menu/MenuWidgets.h"
#include "kit/CoursePieces.h"
#include "kit/KitNames.h"
#include "kit/RadialSlider.h"
#include "kit/ShowroomPieces.h"
#include "kit/WheelToArrows.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Resources.h"
#include "platform/render/Texture2D.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/Keys.h"
#include "props/CourseHazards.h"

namespace fh::content::kitparts {

using namespace widgets;

// Position is local to the parent, or the world position when there is none. The solid gets a
// renderer but no collider; callers that need one add it to the returned object.
SceneObject* Solid(const std::string& name, std::shared_ptr<Mesh> mesh, Color color, glm::vec3 position,
                   Transform* parent) {
  SceneObject* go = SceneObject::Create(name);
  auto material = Material::Create();
  material->set_color(color);
  MeshRenderer::AddTo(go, std::move(mesh), material);
  if (parent) go->transform()->SetParent(parent, false);
  go->transform()->set_localPosition(position);
  return go;
}

// Writes the global render settings, so a scene that wants something different, such as no fog,
// must change them after this call. The sky colour tints the fog alone; the camera's background is
// set separately.
void BuildSunAndSky(Color sky) {
  SceneObject* sun = SceneObject::Create("Directional Light");
  sun->transform()->set_angles({50, -30, 0});
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->intensity = 1.15f;
  RenderSettings::sun = light;
  RenderSettings::skybox = nullptr;
  RenderSettings::fog = true;
  RenderSettings::fogDensity = 0.004f;
  RenderSettings::fogColor = sky;
  RenderSettings::ambientLight = Color::Rgb(150, 160, 180);
  RenderSettings::ambientIntensity = 1.0f;  // a course level's darker look ends with its scene
}

SceneObject* BuildCamera(glm::vec3 at, glm::vec3 lookAt) {
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->tag = Camera::kMainCameraTag;
  auto* view = camera->AddComponent<Camera>();
  view->fieldOfView = 60;
  view->farClipPlane = 1200;
  view->nearClipPlane = 0.3f;
  view->backgroundColor = Color::Rgb(150, 185, 225);
  camera->AddComponent<AudioListener>();
  // The position comes first because LookAt turns the camera from where it stands.
  camera->transform()->set_position(at);
  camera->transform()->LookAt(lookAt);
  return camera;
}


void RegisterKitMaterials() {
  auto add = [](const std::string& name, Color color) {
    // A name already registered keeps its material, so later scenes can call this again without
    // replacing it.
    if (Resources::Contains(name)) return;
    auto material = Material::Create();
    material->set_color(color);
    Resources::Register(name, material);
  };
  add(kit::kRingNormalMaterial, Color::Rgb(240, 240, 250));
  add(kit::kRingNextMaterial, Color::Rgb(255, 190, 20));
  // Designs count from 1 and this array from 0: design 1 takes the first colour, design 8 the
  // last.
  const Color paints[ChangeVehicleMaterial::kDesigns] = {
      Color::Rgb(214, 40, 40),  Color::Rgb(30, 110, 210), Color::Rgb(250, 200, 30), Color::Rgb(40, 160, 70),
      Color::Rgb(240, 240, 240), Color::Rgb(30, 30, 36),  Color::Rgb(240, 120, 20), Color::Rgb(130, 60, 170)};
  for (int design = 1; design <= ChangeVehicleMaterial::kDesigns; ++design)
    add(ChangeVehicleMaterial::MaterialName(design), paints[design - 1]);
}

namespace {

// The steering wheel's picture: a dark rim with three spokes and a hub, transparent around it.
std::shared_ptr<Texture2D> WheelTexture() {
  constexpr int kSize = 256;
  auto texture = Texture2D::Create(kSize, kSize);
  std::vector<uint8_t>& px = texture->data();
  const float c = kSize / 2.0f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = x + 0.5f - c, dy = y + 0.5f - c;
      // Scaled so that 1 is the distance from the centre to the middle of an edge; the rim's outer
      // limit of 0.98 therefore fits inside the square.
      const float r = std::sqrt(dx * dx + dy * dy) / c;
      const float a = std::atan2(dy, dx);
      bool spoke = false;
      for (float s : {-3.14159f / 2, 3.14159f / 6, 5 * 3.14159f / 6}) {
        // The remainder folds the difference into half a turn either way, so angles on both sides
        // of the atan2 seam compare correctly. Multiplied by the radius in pixels, it becomes an
        // arc length: at r = 0.5 the radius is 64, and 12 pixels allow about 0.19 radians. That
        // keeps a spoke roughly 24 pixels wide along its length instead of flaring like a wedge.
        const float d = std::abs(std::remainder(a - s, 2 * 3.14159f));
        spoke = spoke || (r < 0.85f && d * r * c < 12);
      }
      const bool rim = r > 0.78f && r < 0.98f;
      const bool hub = r < 0.24f;
      uint8_t* p = &px[static_cast<size_t>((y * kSize + x) * 4)];
      // The rim is tested first, so spokes that reach under it, up to 0.85, keep the rim's shade.
      const uint8_t shade = rim ? 40 : hub ? 200 : 70;
      p[0] = shade;
      p[1] = shade;
      p[2] = static_cast<uint8_t>(shade + 10);
      p[3] = (rim || spoke || hub) ? 235 : 0;
    }
  }
  texture->Apply();
  return texture;
}

}  // namespace

namespace {

// An arrow the player does not see or touch, still active so that its input follows what
// presses it (the wheel, the keyboard's steering keys).
void HideKeepingInput(OnScreenInput& arrow) {
  // Disabling the graphics instead of the object leaves the input component running.
  for (Graphic* graphic : arrow.sceneObject()->GetComponentsInChildren<Graphic>(true)) {
    graphic->set_enabled(false);
    graphic->raycastTarget = false;
  }
}

}  // namespace

void BuildDrivePedals(Transform* h, SceneObject* canvasObject, bool followChoice) {
  auto hold = [h](const char* name, const char* label, glm::vec2 anchor, glm::vec2 at, PedalKind kind) {
    return MakeHoldButton(h, name, label, anchor, at, {130, 130}, kind)->GetComponent<OnScreenInput>();
  };
  OnScreenInput* gas = hold("GasBtn", "GAS", kBottomRight, {-30, 30}, PedalKind::Gas);
  OnScreenInput* brake = hold("BrakeBtn", "BRAKE", kBottomRight, {-180, 30}, PedalKind::Brake);
  OnScreenInput* left = hold("LeftBtn", "<", kBottomLeft, {30, 30}, PedalKind::SteerLeft);
  OnScreenInput* right = hold("RightBtn", ">", kBottomLeft, {180, 30}, PedalKind::SteerRight);
  // Read once, while the HUD is being built; a choice stored later has no effect on these pedals.
  const std::string choice = followChoice ? Prefs::GetString(keys::SteerControl) : std::string();
  if (choice == SteeringControlSelection::kTilt) {
    HideKeepingInput(*left);
    HideKeepingInput(*right);
  }
  if (choice == SteeringControlSelection::kSteering) {
    // The steering wheel, drawn by the immediate-mode GUI, in place of the arrows.
    auto* wheel = canvasObject->AddComponent<Steering>();
    wheel->wheelTexture = WheelTexture();
    auto* bridge = canvasObject->AddComponent<WheelToArrows>();
    // The bridge drives the same two inputs the controllers receive below, so a vehicle needs no
    // separate wiring for the wheel.
    bridge->left = left;
    bridge->right = right;
    HideKeepingInput(*left);
    HideKeepingInput(*right);
  }
  // Passing true takes in inactive objects, which matters because course vehicles are handed over
  // switched off.
  for (VehicleController* vc : FindAll<VehicleController>(true)) {
    vc->mobileController = true;
    vc->gasPedalUI = gas;
    vc->brakePedalUI = brake;
    vc->leftArrowUI = left;
    vc->rightArrowUI = right;
  }

}

// Retagging skips the root and any collider without the player's tag. A missing body is logged and
// the vehicle is still returned, unpainted. It is switched off last, once its components are in
// place, and the caller decides when to activate it.
SceneObject* BuildKitVehicle(int index, Transform* parent) {
  SceneObject* vehicle = BuildTruck(index);
  vehicle->transform()->SetParent(parent, false);
  vehicle->transform()->set_localPosition({0, 0.3f, 0});
  // The body's colliders are what the rings count; the root keeps the player's tag, which the
  // pieces looking for the vehicle itself read through the body.
  for (Collider* collider : vehicle->GetComponentsInChildren<Collider>(true))
    if (collider->sceneObject() != vehicle && collider->sceneObject()->tag == kit::kPlayerTag)
      collider->sceneObject()->tag = kit::kPlayerColliderTag;
  vehicle->AddComponent<VehicleCollision>();
  // Its body touching the ground (rolled over, or fallen off a deck) ends the run.
  vehicle->AddComponent<ObjectFallScript>();
  if (Transform* body = vehicle->transform()->Find(kModelBody)) {
    body->sceneObject()->AddComponent<ChangeVehicleMaterial>();
  } else {
    Log::Error(vehicle->name + ": no body to paint");
  }
  vehicle->SetActive(false);
  return vehicle;
}

}  // namespace fh::content::kitparts
