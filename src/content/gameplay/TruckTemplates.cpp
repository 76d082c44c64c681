#include "content/gameplay/TruckTemplates.h"

// Sections: shared pieces - lamps and wipers - cameras - the trailers - the truck.

#include <string>

#include "content/gameplay/Looks.h"
#include "content/gameplay/Skies.h"
#include "content/world/WorldMaterials.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Core.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/vehicle/OrbitCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRig.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::content {
namespace {

constexpr float kBlinkSeconds = 0.8f;  // one on-off cycle of an indicator
constexpr float kWipeSeconds = 1.2f;
constexpr float kTrailerCamDepth = 2;
constexpr float kOrbitCamDepth = 3;
constexpr float kDashboardDepth = 1;
constexpr float kDashboardSecondDepth = 1.5f;

GameObject* Child(GameObject* parent, const std::string& name, glm::vec3 localPosition = glm::vec3(0.0f)) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->set_localPosition(localPosition);
  return go;
}

// A child at `position` facing `target`, both in the parent's space (templates build at the origin).
GameObject* Mark(GameObject* parent, const std::string& name, glm::vec3 position, glm::vec3 target) {
  GameObject* mark = Child(parent, name, position);
  mark->transform()->LookAt(parent->transform()->TransformPoint(target));
  return mark;
}

GameObject* Attach(GameObject* parent, GameObject* child, glm::vec3 localPosition = glm::vec3(0.0f)) {
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->set_localPosition(localPosition);
  return child;
}

GameObject* Glow(GameObject* parent, const char* name, glm::vec3 position, glm::vec3 size, PropMaterial material) {
  GameObject* glow = Child(parent, name, position);
  MeshRenderer::AddTo(glow, ProceduralMesh::Box(size), PropMat(material));
  return glow;
}

// ---- lamps and wipers -------------------------------------------------------------------

// Two states switched by a bool: "Off", and `onState` playing `clip` while the bool is set.
std::shared_ptr<AnimatorController> SwitchedController(const char* parameter, const char* onState, AnimationClipPtr clip) {
  auto c = std::make_shared<AnimatorController>();
  c->name = std::string(parameter) + " lamp";
  c->AddBool(parameter, false);
  auto off = std::make_shared<AnimationClip>();
  off->name = "Off";
  off->Track("Glow").active = {{0.0f, false}};
  c->AddState("Off", off);
  c->AddState(onState, std::move(clip));
  c->AddTransition("Off", onState).When(parameter, ConditionMode::If);
  c->AddTransition(onState, "Off").When(parameter, ConditionMode::IfNot);
  return c;
}

AnimationClipPtr BlinkClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Blink";
  clip->length = kBlinkSeconds;
  clip->loop = true;
  clip->Track("Glow").active = {{0.0f, true}, {kBlinkSeconds * 0.5f, false}};
  return clip;
}

// An indicator lamp: an amber "Glow" child blinking while the animator's bool is set.
GameObject* Indicator(GameObject* parent, const std::string& name, glm::vec3 position, const char* parameter) {
  GameObject* lamp = Child(parent, name, position);
  Glow(lamp, "Glow", glm::vec3(0.0f), {0.25f, 0.18f, 0.08f}, PropMaterial::Amber)->SetActive(false);
  lamp->AddComponent<Animator>()->set_controller(SwitchedController(parameter, "Blink", BlinkClip()));
  return lamp;
}

GameObject* Wipers(GameObject* truck) {
  GameObject* wipers = Child(truck, "Vipers", {0, 2.55f, 3.56f});
  GameObject* arm = Child(wipers, "Glow");
  MeshRenderer::AddTo(Child(arm, "Blade", {0.45f, 0, 0}), ProceduralMesh::Box({0.9f, 0.05f, 0.04f}),
                      PropMat(PropMaterial::Rubber));
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Wipe";
  clip->length = kWipeSeconds;
  clip->loop = true;
  AnimationTrack& sweep = clip->Track("Glow");
  sweep.active = {{0.0f, true}};
  sweep.localRotation = {{0.0f, EulerToQuat({0, 0, 10})}, {kWipeSeconds * 0.5f, EulerToQuat({0, 0, 80})},
                         {kWipeSeconds, EulerToQuat({0, 0, 10})}};
  auto controller = SwitchedController("ON", "Wipe", clip);
  controller->AddBool("turnoff", false);
  controller->AddTransition("Wipe", "Off").When("turnoff", ConditionMode::If);
  wipers->AddComponent<Animator>()->set_controller(controller);
  return wipers;
}

GameObject* Headlight(GameObject* truck, const char* name, float x) {
  GameObject* lamp = Child(truck, name, {x, 1.45f, 3.65f});
  auto* light = lamp->AddComponent<Light>();
  light->type = LightType::Spot;
  light->color = Color::Rgb(255, 244, 214);
  light->intensity = 2.2f;
  light->range = 45;
  light->spotAngle = 55;
  lamp->transform()->LookAt(lamp->transform()->position() + glm::vec3(0, -0.12f, 1));
  lamp->SetActive(false);
  return lamp;
}

// Rain or snow falling round the truck, shown by the level's weather.
GameObject* Weather(GameObject* truck, const char* name, bool snow) {
  GameObject* weather = Child(truck, name, {0, 12, 6});
  auto* particles = weather->AddComponent<ParticleSystem>();
  auto material = Material::Create(ShaderKind::Additive, name);
  if (snow) {
    particles->ApplySnowPreset();
    material->set_mainTexture(ProceduralTexture::SoftDot());
  } else {
    particles->ApplyRainPreset();
    material->set_mainTexture(ProceduralTexture::RainStreak());
  }
  particles->set_sharedMaterial(material);
  return weather;
}

// ---- cameras ------------------------------------------------------------------------------

Camera* AddCamera(GameObject* object, float depth, float fieldOfView) {
  auto* camera = object->AddComponent<Camera>();
  camera->depth = depth;
  camera->fieldOfView = fieldOfView;
  camera->farClipPlane = 1500;
  return camera;
}

GameObject* Dashboard(GameObject* truck) {
  GameObject* dash = Child(truck, "Dashboard");
  GameObject* panel = Child(dash, "Panel", {0, 2.35f, 3.15f});
  MeshRenderer::AddTo(panel, ProceduralMesh::Box({2.2f, 0.35f, 0.5f}, 0.05f), PropMat(PropMaterial::Paint));
  GameObject* seat = Mark(dash, "DashboardCamera", {-0.5f, 2.95f, 2.7f}, {-0.5f, 2.6f, 30});
  AddCamera(seat, kDashboardDepth, 65)->nearClipPlane = 0.1f;
  GameObject* hood = Mark(dash, "DashboardCamera (1)", {0, 4.1f, 1.6f}, {0, 2.2f, 30});
  AddCamera(hood, kDashboardSecondDepth, 60)->nearClipPlane = 0.1f;
  dash->SetActive(false);
  return dash;
}

// ---- the trailers -------------------------------------------------------------------------

GameObject* Lifter(GameObject* truck, const char* name, glm::vec3 position) {
  GameObject* lifter = Child(truck, name, position);
  MeshRenderer::AddTo(Child(lifter, "Mast", {0, 1.6f, 0}), ProceduralMesh::Box({0.3f, 3.2f, 0.3f}),
                      PropMat(PropMaterial::Metal));
  MeshRenderer::AddTo(Child(lifter, "Platform", {-0.6f, 3.2f, 0}), ProceduralMesh::Box({1.4f, 0.12f, 1.2f}),
                      PropMat(PropMaterial::Metal));
  lifter->SetActive(false);
  return lifter;
}

}  // namespace

GameObject* BuildTrailer(int index) {
  GameObject* trailer = GameObject::Create("Trailer" + std::to_string(index));
  Attach(trailer, TrailerLook(index));
  AddTrailerRig(trailer);
  return trailer;
}

// ---- the truck ----------------------------------------------------------------------------

namespace {

TruckRigSpec RigFor(int index) {
  TruckRigSpec spec;
  if (index % 2 == 1) spec.rearAxlesZ = {-2.1f};  // the lighter tractors run on one rear axle
  return spec;
}

std::vector<Ref<GameObject>> HangTrailers(GameObject* tanker, glm::vec3 hitch) {
  std::vector<Ref<GameObject>> trailers;
  for (int i = 0; i < kTrailerCount; ++i) {
    GameObject* trailer = Attach(tanker, BuildTrailer(i), hitch);
    trailer->SetActive(false);
    trailers.emplace_back(trailer);
  }
  Indicator(tanker, "RightIndicator", {1.15f, 0.6f, -11.6f}, "Indicator");
  Indicator(tanker, "LeftIndicator", {-1.15f, 0.6f, -11.6f}, "Indicator");
  return trailers;
}

void PoseWheels(GameObject* truck, VehicleController& controller, int index) {
  GameObject* model = truck->transform()->Find("Model")->gameObject();
  for (Transform* child : truck->transform()->children()) {
    WheelCollider* wheel = child->gameObject()->GetComponent<WheelCollider>();
    if (!wheel) continue;  // the trailers' wheels hang deeper, under "Tanker"
    GameObject* look = Attach(model, TruckWheelLook(index, wheel->radius), wheel->transform()->localPosition());
    const std::string& n = wheel->gameObject()->name;
    const bool front = n == "WheelFL" || n == "WheelFR";
    controller.wheels.push_back({wheel, look->transform(), front, !front, !front});
  }
}

void AddEngineSound(GameObject* truck, VehicleController& controller) {
  auto* source = Child(truck, "EngineSound", {0, 1.5f, 2.5f})->AddComponent<AudioSource>();
  source->set_clip(ClipLibrary::Get(ClipLibrary::kEngineHum));
  source->set_loop(true);
  source->playOnAwake = false;
  source->set_volume(0.6f);
  controller.engineSound = source;
}

}  // namespace

GameObject* BuildTruck(int index) {
  const TruckRigSpec rig = RigFor(index);
  GameObject* truck = GameObject::Create("Truck" + std::to_string(index));
  truck->tag = "Player";
  auto* points = truck->AddComponent<TruckInteractionPoints>();
  Child(truck, "HitchPoint", rig.hitch);  // child 0: the trailer's kingpin
  Attach(truck, TruckLook(index));
  GameObject* tanker = Child(truck, "Tanker");
  points->Trucks = HangTrailers(tanker, rig.hitch);
  points->trailerPos = rig.hitch;

  GameObject* home = Mark(truck, TruckInteractionPoints::kCamOrignalPos, {-7.5f, 4.0f, -7.0f}, {0, 1.8f, -3.0f});
  Mark(truck, TruckInteractionPoints::kGatePos, {-5.0f, 2.6f, 7.5f}, {-1.3f, 1.6f, 2.4f});
  Child(truck, "PoliceStopPoint", {-2.4f, 0, 2.4f});  // beside the driver's door
  GameObject* trailerCam = Child(truck, "TrailerCam", home->transform()->localPosition());
  trailerCam->transform()->set_localRotation(home->transform()->localRotation());
  AddCamera(trailerCam, kTrailerCamDepth, 50);
  trailerCam->SetActive(false);
  points->trailerCam = trailerCam;
  GameObject* orbit = Child(truck, "RotatingCamera", {0, 4, -12});
  AddCamera(orbit, kOrbitCamDepth, 55);
  auto* orbiting = orbit->AddComponent<OrbitCamera>();
  orbiting->target = truck->transform();
  orbiting->distance = 16;
  orbit->SetActive(false);
  points->rotatingCamera = orbit;
  points->dashBoard = Dashboard(truck);
  points->AnicamPos = Mark(truck, "AnicamPos", {8.0f, 4.5f, -14.0f}, {0, 1.5f, -6.0f});
  GameObject* back = Mark(truck, "BackCam", {0, 3.4f, -1.0f}, {0, 2.0f, -40});
  points->backCam = AddCamera(back, 4, 55);
  back->SetActive(false);

  points->lifterGO = Lifter(truck, "LifterGO", {2.6f, 0, -6.0f});
  points->lifterForPump = Lifter(truck, "LifterForPump", {-2.6f, 0, -8.0f});
  points->lighting = Child(truck, "Lighting");
  Glow(points->lighting, "MarkerLights", {0, 3.55f, 3.35f}, {1.6f, 0.08f, 0.08f}, PropMaterial::Amber);
  points->traileroff = Child(truck, "TrailerOff");
  points->IndR = Indicator(truck, "IndR", {1.15f, 1.5f, 3.6f}, "Ind");
  points->IndL = Indicator(truck, "IndL", {-1.15f, 1.5f, 3.6f}, "Ind");
  points->Vipers = Wipers(truck);
  points->Light_RT = Headlight(truck, "Light_RT", 0.85f);
  points->Light_LT = Headlight(truck, "Light_LT", -0.85f);
  points->curiseON = Glow(truck, "CuriseON", {0.3f, 2.55f, 3.4f}, {0.08f, 0.05f, 0.02f}, PropMaterial::Lamp);
  points->curiseOff = Glow(truck, "CuriseOff", {0.3f, 2.55f, 3.4f}, {0.08f, 0.05f, 0.02f}, PropMaterial::Paint);
  points->curiseON->SetActive(false);
  points->RacingObj = Child(truck, "RacingObj");
  Glow(points->RacingObj, "Number", {0, 3.6f, 2.4f}, {0.8f, 0.5f, 0.05f}, PropMaterial::Checker);
  points->RacingObj->SetActive(false);
  points->rain = Weather(truck, "Rain", false);
  points->snowfall = Weather(truck, "Snowfall", true);
  points->SkyBoxRain = SkyMaterial(SkyKind::Rain);
  points->SkyBoxSnow = SkyMaterial(SkyKind::Snow);
  points->Default = SkyMaterial(SkyKind::Clear);
  points->RacingSkyBox = SkyMaterial(SkyKind::Race);
  Indicator(truck, "RightIndicator", {1.2f, 1.0f, -3.5f}, "Indicator");
  Indicator(truck, "LeftIndicator", {-1.2f, 1.0f, -3.5f}, "Indicator");

  VehicleController* controller = AddTruckRig(truck, rig);
  PoseWheels(truck, *controller, index);
  AddEngineSound(truck, *controller);
  return truck;
}

std::vector<Template> TruckTemplates() {
  std::vector<Template> trucks;
  for (int i = 0; i < kTruckCount; ++i) trucks.push_back({"Truck" + std::to_string(i), [i] { return BuildTruck(i); }});
  return trucks;
}

}  // namespace fh::content
