#include "content/gameplay/TruckTemplates.h"

// Sections: shared pieces - lamps, wipers and weather - cameras - rigs from the models'
// anchors - the trailers - the truck.

#include "truck/MinimapCameras.h"
#include "menu/AnimationEvents.h"
#include "truck/CameraBehaviours.h"
#include <algorithm>
#include <cmath>
#include <string>

#include "content/gameplay/Skies.h"
#include "content/gameplay/WeatherEffects.h"
#include "content/world/TrailerModels.h"
#include "content/world/TruckModels.h"
#include "content/world/WorldMaterials.h"
#include "level/CameraShake.h"
#include "level/LifterSounds.h"
#include "traffic/AI_CarPosition.h"
#include "traffic/TrafficNames.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "content/sound/GameSounds.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "truck/DriveCameraFov.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/vehicle/OrbitCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRig.h"
#include "truck/LookAtPlayer.h"
#include "truck/TriggerDetaction.h"
#include "truck/TruckInteractionPoints.h"
#include "truck/TruckNames.h"

namespace fh::content {
namespace {

constexpr float kBlinkSeconds = 0.8f;  // one on-off cycle of an indicator
constexpr float kWipeSeconds = 1.2f;
constexpr float kTrailerCamDepth = 2;
constexpr float kOrbitCamDepth = 3;
constexpr float kDashboardDepth = 1;
constexpr float kDashboardSecondDepth = 1.5f;
constexpr float kBackCamDepth = 4;
constexpr float kRearViewReach = 300.0f;  // metres
constexpr int kRearViewDrawInterval = 2;  // frames
// The mirror is a sixth of the screen's height: far levels from half their distance on there.
constexpr float kRearViewLodScale = 2.0f;
constexpr const char* kGlow = "Glow";  // the lit part of a lamp, switched by its animator

// The refinery lifter, in its own frame (the truck's axes): it raises its platform when it
// comes out, and its hose swings from the platform's tanker edge over the tank's top.
constexpr glm::vec3 kPlatformLow{-0.6f, 1.0f, 0}, kPlatformHigh{-0.6f, 3.2f, 0};
constexpr float kLifterRaiseSeconds = 2.5f;
constexpr glm::vec3 kHosePivot{-1.25f, 3.4f, 0};
constexpr float kHoseLength = 2.2f;      // metres; swung flat it ends over the tank's middle
constexpr float kHoseSwingSeconds = 1.2f;
constexpr float kHoseHideSeconds = 6.3f;  // after it shows: under the refill's black screen
// The worker's marks beside the lifter (lifter frame): where he walks to, where he pushes the
// hose to, and where he waits (about where the level builds him beside the refinery's mark).
constexpr glm::vec3 kWorkerWalkTo{1.4f, 0, 1.6f}, kWorkerPushTo{1.0f, 0, 0.6f}, kWorkerWait{4.2f, 0, 3.6f};

// ---- shared pieces ------------------------------------------------------------------------

SceneObject* Child(SceneObject* parent, const std::string& name, glm::vec3 localPosition = glm::vec3(0.0f)) {
  SceneObject* go = SceneObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->set_localPosition(localPosition);
  return go;
}

// A child at `position` facing `target`, both in the parent's space (templates build at the origin).
SceneObject* Mark(SceneObject* parent, const std::string& name, glm::vec3 position, glm::vec3 target) {
  SceneObject* mark = Child(parent, name, position);
  mark->transform()->LookAt(parent->transform()->TransformPoint(target));
  return mark;
}

SceneObject* Attach(SceneObject* parent, SceneObject* child, const std::string& name, glm::vec3 localPosition) {
  child->name = name;
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->set_localPosition(localPosition);
  return child;
}

SceneObject* Glow(SceneObject* parent, const char* name, glm::vec3 position, glm::vec3 size, PropMaterial material) {
  SceneObject* glow = Child(parent, name, position);
  MeshRenderer::AddTo(glow, ProceduralMesh::Box(size), PropMat(material));
  return glow;
}

SceneObject* Find(SceneObject* root, const char* path) {
  Transform* found = root->transform()->Find(path);
  return found ? found->sceneObject() : nullptr;
}

// ---- lamps, wipers and weather -------------------------------------------------------------

// Two states switched by a bool: "Off" (the glow hidden), and `onState` playing `clip`.
std::shared_ptr<AnimatorController> SwitchedController(const char* parameter, const char* onState,
                                                       AnimationClipPtr clip) {
  auto c = std::make_shared<AnimatorController>();
  c->name = std::string(parameter) + " lamp";
  c->AddBool(parameter, false);
  auto off = std::make_shared<AnimationClip>();
  off->name = "Off";
  off->Track(kGlow).active = {{0.0f, false}};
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
  clip->Track(kGlow).active = {{0.0f, true}, {kBlinkSeconds * 0.5f, false}};
  return clip;
}

// An indicator lamp blinking while the animator's bool is set. `glow` is the model's own lamp
// when it has one; otherwise an amber one is made.
SceneObject* Indicator(SceneObject* parent, const std::string& name, glm::vec3 position, const char* parameter,
                      SceneObject* glow = nullptr) {
  SceneObject* lamp = Child(parent, name, position);
  if (glow) Attach(lamp, glow, kGlow, glm::vec3(0.0f));
  else Glow(lamp, kGlow, glm::vec3(0.0f), {0.25f, 0.18f, 0.08f}, PropMaterial::Amber);
  lamp->transform()->Find(kGlow)->sceneObject()->SetActive(false);
  lamp->AddComponent<Animator>()->set_controller(SwitchedController(parameter, "Blink", BlinkClip()));
  return lamp;
}

SceneObject* Wipers(SceneObject* truck, glm::vec3 windscreenFoot) {
  SceneObject* wipers = Child(truck, "Vipers", windscreenFoot);
  SceneObject* arm = Child(wipers, kGlow);
  MeshRenderer::AddTo(Child(arm, "Blade", {0.45f, 0, 0}), ProceduralMesh::Box({0.9f, 0.05f, 0.04f}),
                      PropMat(PropMaterial::Rubber));
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Wipe";
  clip->length = kWipeSeconds;
  clip->loop = true;
  AnimationTrack& sweep = clip->Track(kGlow);
  sweep.active = {{0.0f, true}};
  sweep.localRotation = {{0.0f, EulerToQuat({0, 0, 10})}, {kWipeSeconds * 0.5f, EulerToQuat({0, 0, 80})},
                         {kWipeSeconds, EulerToQuat({0, 0, 10})}};
  auto controller = SwitchedController(truckparts::kWiperOn, "Wipe", clip);
  controller->AddBool(truckparts::kWiperOff, false);
  controller->AddTransition("Wipe", "Off").When(truckparts::kWiperOff, ConditionMode::If);
  wipers->AddComponent<Animator>()->set_controller(controller);
  return wipers;
}

void LifterLook(SceneObject* parent) {
  MeshRenderer::AddTo(Child(parent, "Mast", {0, 1.6f, 0}), ProceduralMesh::Box({0.3f, 3.2f, 0.3f}),
                      PropMat(PropMaterial::Metal));
  MeshRenderer::AddTo(Child(parent, "Platform", kPlatformHigh), ProceduralMesh::Box({1.4f, 0.12f, 1.2f}),
                      PropMat(PropMaterial::Metal));
}

SceneObject* Lifter(SceneObject* truck, const char* name, glm::vec3 position) {
  SceneObject* lifter = Child(truck, name, position);
  LifterLook(lifter);
  lifter->SetActive(false);
  return lifter;
}

Animator* AddClip(SceneObject* object, std::shared_ptr<AnimationClip> clip) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = clip->name;
  controller->AddState(controller->name, std::move(clip));
  auto* animator = object->AddComponent<Animator>();
  animator->set_controller(controller);
  return animator;
}

// The hose "Pipe": the raised lifter's look with the hose on it, hidden, so that when the
// worker's ActivatePipe swaps it for the lifter nothing jumps; enabled, its clip swings the hose
// down onto the tanker and later hides the rig.
SceneObject* Hose(SceneObject* lifter) {
  SceneObject* pipe = Child(lifter, "Pipe");
  SceneObject* rig = Child(pipe, "Rig");
  LifterLook(rig);
  SceneObject* arm = Child(rig, "Arm", kHosePivot);
  MeshRenderer::AddTo(Child(arm, "Hose", {0, kHoseLength * 0.5f, 0}), ProceduralMesh::Cylinder(0.09f, kHoseLength, 10),
                      PropMat(PropMaterial::Rubber));
  MeshRenderer::AddTo(Child(arm, "Nozzle", {0, kHoseLength, 0}), ProceduralMesh::Box({0.24f, 0.3f, 0.24f}),
                      PropMat(PropMaterial::Metal));
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Connect";
  clip->length = kHoseHideSeconds;
  clip->Track("Rig/Arm").localRotation = {{0.0f, glm::quat(1, 0, 0, 0)}, {kHoseSwingSeconds, EulerToQuat({0, 0, 90})}};
  clip->Track("Rig").active = {{0.0f, true}, {kHoseHideSeconds, false}};
  AddClip(pipe, clip)->set_enabled(false);  // the worker enables it when the hose is pushed home
  pipe->SetActive(false);
  return pipe;
}

// "LifterGO", shown when the truck parks at a refinery: its platform rises to the sound of
// the machine.
SceneObject* RefineryLifter(SceneObject* truck, glm::vec3 position) {
  SceneObject* lifter = Lifter(truck, "LifterGO", position);
  lifter->AddComponent<LifterSounds>();
  auto raise = std::make_shared<AnimationClip>();
  raise->name = "Raise";
  raise->length = kLifterRaiseSeconds;
  raise->Track("Platform").localPosition = {{0.0f, kPlatformLow}, {kLifterRaiseSeconds, kPlatformHigh}};
  raise->Event(0.0f, LifterSounds::kLifterSoundPlay);
  raise->Event(kLifterRaiseSeconds, LifterSounds::kLifterSoundStop);
  AddClip(lifter, raise);
  Hose(lifter);
  return lifter;
}

// "LifterForPump", shown when the truck parks at a fuel pump: its platform rises to the sound
// of the machine, the key frames calling the animation events.
SceneObject* PumpLifter(SceneObject* truck, glm::vec3 position) {
  SceneObject* lifter = Lifter(truck, "LifterForPump", position);
  lifter->AddComponent<AnimationFuntions>();
  auto raise = std::make_shared<AnimationClip>();
  raise->name = "Raise";
  raise->length = kLifterRaiseSeconds;
  raise->Track("Platform").localPosition = {{0.0f, kPlatformLow}, {kLifterRaiseSeconds, kPlatformHigh}};
  raise->Event(0.0f, AnimationFuntions::kLifterSoundPlay);
  raise->Event(kLifterRaiseSeconds, AnimationFuntions::kLifterSoundStop);
  AddClip(lifter, raise);
  return lifter;
}

std::vector<Ref<Transform>> WorkerMarks(SceneObject* truck, glm::vec3 lifter) {
  const glm::vec3 mast = lifter + glm::vec3(0, 0, 0.6f);
  std::vector<Ref<Transform>> marks;
  marks.emplace_back(Mark(truck, "IP0", lifter + kWorkerWalkTo, lifter)->transform());
  marks.emplace_back(Mark(truck, "IP1", lifter + kWorkerPushTo, mast)->transform());
  marks.emplace_back(Mark(truck, "IP2", lifter + kWorkerWait, lifter + kWorkerWait - glm::vec3(1, 0, 0))->transform());
  return marks;
}

// ---- cameras ------------------------------------------------------------------------------

Camera* AddCamera(SceneObject* object, float depth, float fieldOfView) {
  auto* camera = object->AddComponent<Camera>();
  camera->depth = depth;
  camera->fieldOfView = fieldOfView;
  camera->cullingMask &= ~(1 << kMinimapLayer);
  camera->farClipPlane = 1500;
  return camera;
}

// The cockpit: the driver's view ("DashboardCamera") and a view over the bonnet ("DashboardCamera (1)").
SceneObject* Dashboard(SceneObject* truck, const TruckAnchors& a) {
  SceneObject* dash = Child(truck, "Dashboard");
  const glm::vec3 eye = a.driverEye;
  MeshRenderer::AddTo(Child(dash, "Panel", eye + glm::vec3(0.55f, -0.55f, 0.75f)),
                      ProceduralMesh::Box({2.2f, 0.3f, 0.45f}, 0.05f), PropMat(PropMaterial::Paint));
  SceneObject* seat = Mark(dash, truckparts::kDashboardCamera, eye, eye + glm::vec3(0, -0.25f, 30));
  Camera* driver = AddCamera(seat, kDashboardDepth, 65);
  driver->nearClipPlane = 0.1f;
  seat->AddComponent<DriveCameraFov>();
  seat->AddComponent<CockpitCamera>();
  const glm::vec3 over{0, a.cabHeight + 0.9f, eye.z - 1.0f};
  SceneObject* bonnet = Mark(dash, truckparts::kBonnetCamera, over, {0, 1.2f, a.frontZ + 25});
  AddCamera(bonnet, kDashboardSecondDepth, 60)->nearClipPlane = 0.1f;
  bonnet->AddComponent<copyOrignalCamera>()->orignalCamera = driver;  // one field of view in the cab
  bonnet->AddComponent<WheelCamera>();
  dash->SetActive(false);
  return dash;
}

void AddCameras(SceneObject* truck, TruckInteractionPoints& points, const TruckAnchors& a) {
  const glm::vec3 door{-1.3f, 1.6f, a.driverEye.z};
  // Behind the tanker on the lifter's side, so a refinery shot sees the worker and the hose.
  SceneObject* home =
      Mark(truck, TruckInteractionPoints::kCamOrignalPos, {6.5f, 4.5f, a.hitch.z - 13}, {2.0f, 1.6f, a.hitch.z - 3});
  Mark(truck, TruckInteractionPoints::kGatePos, {-5.0f, 2.6f, a.frontZ + 4.0f}, door);
  Child(truck, truckparts::kPoliceStopPoint, {-2.4f, 0, a.driverEye.z});  // beside the driver's door
  SceneObject* trailerCam = Child(truck, "TrailerCam", home->transform()->localPosition());
  trailerCam->transform()->set_localRotation(home->transform()->localRotation());
  AddCamera(trailerCam, kTrailerCamDepth, 50);
  trailerCam->AddComponent<LookAtPlayer>()->set_enabled(false);  // the refinery's parking enables it
  trailerCam->AddComponent<CameraShake>();
  trailerCam->SetActive(false);
  points.trailerCam = trailerCam;
  SceneObject* orbit = Child(truck, "RotatingCamera", {0, 4, -12});
  AddCamera(orbit, kOrbitCamDepth, 55);
  auto* orbiting = orbit->AddComponent<OrbitCamera>();
  // A slow circle from behind the truck on the driver's side, low enough to stay under a
  // pump's canopy (5.4 m) so the roof never fills the view.
  orbiting->target = truck->transform();
  orbiting->distance = 15;
  orbiting->targetHeight = 1.5f;
  orbiting->y = 10;
  orbiting->startBehindTarget = true;
  orbiting->startAngle = 35;
  orbiting->autoSpeed = 9;
  orbit->SetActive(false);
  points.rotatingCamera = orbit;
  points.dashBoard = Dashboard(truck, a);
  points.AnicamPos = Mark(truck, "AnicamPos", {8.0f, 4.5f, a.hitch.z - 11}, {0, 1.5f, a.hitch.z - 4});
  SceneObject* back = Mark(truck, "BackCam", {0, a.cabHeight + 0.3f, a.driverEye.z - 1.5f}, {0, 2.0f, -40});
  points.backCam = AddCamera(back, kBackCamDepth, 55);
  // The race's rear view is a small picture (320 x 120): what lies farther than this is a pixel
  // or two there, and half the frames are plenty for a mirror.
  points.backCam->farClipPlane = kRearViewReach;
  points.backCam->drawInterval = kRearViewDrawInterval;
  points.backCam->lodDistanceScale = kRearViewLodScale;
  back->SetActive(false);
}

// ---- rigs from the models' anchors ----------------------------------------------------------

// The z of the axles of the wheels on one side that `pick` selects, front first.
template <class Pick>
std::vector<float> AxlesZ(const std::vector<WheelAnchor>& wheels, Pick pick) {
  std::vector<float> z;
  for (const WheelAnchor& w : wheels)
    if (w.left && pick(w)) z.push_back(w.position.z);
  std::sort(z.begin(), z.end(), std::greater<>());
  return z;
}

TruckRigSpec TruckRig(const TruckAnchors& a) {
  TruckRigSpec spec;
  spec.wheelRadius = a.wheelRadius;
  spec.track = 2.0f * std::abs(a.wheels.front().position.x);
  spec.frontAxleZ = AxlesZ(a.wheels, [](const WheelAnchor& w) { return w.steered; }).front();
  spec.rearAxlesZ = AxlesZ(a.wheels, [](const WheelAnchor& w) { return !w.steered; });
  spec.chassisSize = {a.width - 0.3f, 0.8f, a.length};
  spec.chassisCenter = {0, 1.0f, (a.frontZ + a.rearZ) * 0.5f};
  const float cabBase = 1.4f;
  spec.cabSize = {a.width, a.cabHeight - cabBase, 2.2f};
  spec.cabCenter = {0, (a.cabHeight + cabBase) * 0.5f, a.driverEye.z + 0.3f};
  spec.hitch = {a.hitch.x, a.hitchHeight, a.hitch.z};
  return spec;
}

TrailerRigSpec TrailerRig(const TrailerAnchors& a) {
  TrailerRigSpec spec;
  spec.kingpinHeight = a.kingpin.y;
  spec.bodySize = a.bodySize;
  spec.bodyCenter = a.bodyCenter - a.kingpin;
  spec.axlesZ = AxlesZ(a.wheels, [](const WheelAnchor&) { return true; });
  for (float& z : spec.axlesZ) z -= a.kingpin.z;
  spec.track = 2.0f * std::abs(a.wheels.front().position.x);
  spec.wheelRadius = a.wheelRadius;
  return spec;
}

// The drawn wheel for each of the truck's wheel colliders: the model's wheel nearest to it.
void PoseWheels(SceneObject* truck, SceneObject* model, VehicleController& controller) {
  const SceneObject* wheels = Find(model, "Wheels");
  if (!wheels) return;
  for (Transform* child : truck->transform()->children()) {
    WheelCollider* collider = child->sceneObject()->GetComponent<WheelCollider>();
    if (!collider) continue;  // the trailers' wheels hang deeper, under "Tanker"
    const glm::vec3 at = child->localPosition();
    Transform* best = nullptr;
    float bestDistance = 1e9f;
    for (Transform* look : wheels->transform()->children()) {
      const glm::vec3 d = look->localPosition() - at;
      const float distance = d.x * d.x + d.z * d.z;
      if (distance < bestDistance) {
        bestDistance = distance;
        best = look;
      }
    }
    const bool front = child->sceneObject()->name.rfind("WheelF", 0) == 0;
    controller.wheels.push_back({collider, best, front, !front, !front});
  }
}

void AddEngineSound(SceneObject* truck, VehicleController& controller, const TruckAnchors& a) {
  auto* source = Child(truck, "EngineSound", {0, 1.5f, a.frontZ - 1.0f})->AddComponent<AudioSource>();
  source->set_clip(GameSounds::Get(GameSounds::kEngineHum));
  source->set_loop(true);
  source->playOnAwake = false;
  source->set_volume(0.6f);
  controller.engineSound = source;
}

}  // namespace

// ---- the trailers -------------------------------------------------------------------------

// The trailer's origin is its kingpin, so hitched it stands at the truck's hitch point.
SceneObject* BuildTrailer(int index) {
  const TrailerAnchors& a = TrailerModelAnchors(index);
  SceneObject* trailer = SceneObject::Create("Trailer" + std::to_string(index));
  Attach(trailer, BuildTrailerModel(index), "Model", -a.kingpin);
  AddTrailerRig(trailer, TrailerRig(a));
  return trailer;
}

namespace {

std::vector<Ref<SceneObject>> HangTrailers(SceneObject* tanker, glm::vec3 hitch) {
  std::vector<Ref<SceneObject>> trailers;
  for (int i = 0; i < kTrailerCount; ++i) {
    SceneObject* trailer = BuildTrailer(i);
    Attach(tanker, trailer, trailer->name, hitch);
    trailer->SetActive(false);
    trailers.emplace_back(trailer);
  }
  // The tanker's own indicator repeaters, at the rear of the trailer in use.
  const TrailerAnchors& a = TrailerModelAnchors(0);
  const glm::vec3 rear = hitch - a.kingpin;
  Indicator(tanker, truckparts::kRightIndicator, rear + a.tailR + glm::vec3(0.15f, 0.25f, 0), truckparts::kIndicatorBlink);
  Indicator(tanker, truckparts::kLeftIndicator, rear + a.tailL + glm::vec3(-0.15f, 0.25f, 0), truckparts::kIndicatorBlink);
  return trailers;
}

void AddLamps(SceneObject* truck, SceneObject* model, TruckInteractionPoints& points, const TruckAnchors& a) {
  points.IndR = Indicator(truck, "IndR", a.indicatorR, truckparts::kIndicatorOn, Find(model, "Lamps/IndicatorR"));
  points.IndL = Indicator(truck, "IndL", a.indicatorL, truckparts::kIndicatorOn, Find(model, "Lamps/IndicatorL"));
  points.Light_RT = Find(model, "Lamps/Light_RT");
  points.Light_LT = Find(model, "Lamps/Light_LT");
  const glm::vec3 windscreen{-0.9f, a.cabHeight - 1.3f, a.driverEye.z + 0.95f};
  points.Vipers = Wipers(truck, windscreen);
  const glm::vec3 dash = a.driverEye + glm::vec3(0.3f, -0.45f, 0.7f);
  points.curiseON = Glow(truck, "CuriseON", dash, {0.08f, 0.05f, 0.02f}, PropMaterial::Lamp);
  points.curiseOff = Glow(truck, "CuriseOff", dash, {0.08f, 0.05f, 0.02f}, PropMaterial::Paint);
  points.curiseON->SetActive(false);
  points.lighting = Child(truck, "Lighting");
  if (SceneObject* markers = Find(model, "Lamps/MarkerLamps")) Attach(points.lighting, markers, "MarkerLamps", markers->transform()->localPosition());
  Indicator(truck, truckparts::kRightIndicator, a.tailR + glm::vec3(0.1f, 0.3f, 0), truckparts::kIndicatorBlink);
  Indicator(truck, truckparts::kLeftIndicator, a.tailL + glm::vec3(-0.1f, 0.3f, 0), truckparts::kIndicatorBlink);
}

// The truck's tanker part: the fifth wheel, which a tanker pickup's zone listens for. It has a
// kinematic body of its own, so the zone hears it apart from the rest of the truck, whichever
// part of the truck reaches the zone first.
void AddTankerPart(SceneObject* truck, glm::vec3 hitch) {
  SceneObject* part = Child(truck, "FifthWheel", hitch);
  part->tag = TriggerDetaction::kTankerTag;
  part->AddComponent<Rigidbody>()->isKinematic = true;
  auto* box = part->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {1.6f, 0.8f, 1.6f};
}

}  // namespace

// ---- the truck ----------------------------------------------------------------------------

SceneObject* BuildTruck(int index) {
  const TruckAnchors& a = TruckModelAnchors(index);
  const TruckRigSpec rig = TruckRig(a);
  SceneObject* truck = SceneObject::Create("Truck" + std::to_string(index));
  truck->tag = truckparts::kPlayerTag;
  auto* points = truck->AddComponent<TruckInteractionPoints>();
  Child(truck, "HitchPoint", rig.hitch);  // child 0: where the trailer's kingpin rides
  SceneObject* model = Attach(truck, BuildTruckModel(index), "Model", glm::vec3(0.0f));
  SceneObject* tanker = Child(truck, truckparts::kTanker);
  points->Trucks = HangTrailers(tanker, rig.hitch);
  points->trailerPos = rig.hitch;
  AddTankerPart(truck, rig.hitch);

  AddCameras(truck, *points, a);
  const glm::vec3 lifter{2.6f, 0, rig.hitch.z - 4.0f};
  points->lifterGO = RefineryLifter(truck, lifter);
  points->IPs = WorkerMarks(truck, lifter);
  // Stops stand on the right of the road, so the pump's lifter is on that side too.
  points->lifterForPump = PumpLifter(truck, {2.6f, 0, rig.hitch.z - 6.0f});
  points->traileroff = Child(truck, "TrailerOff");
  AddLamps(truck, model, *points, a);
  points->RacingObj = Child(truck, "RacingObj");
  Glow(points->RacingObj, "Number", {0, a.cabHeight + 0.3f, a.driverEye.z}, {0.8f, 0.5f, 0.05f}, PropMaterial::Checker);
  points->RacingObj->SetActive(false);
  auto* racer = truck->AddComponent<AI_CarPosition>();  // joins the standings in races
  racer->name = traffic::kPlayerName;
  racer->set_enabled(false);
  points->rain = BuildRain(truck);
  points->snowfall = BuildSnowfall(truck);
  points->SkyBoxRain = SkyMaterial(SkyKind::Rain);
  points->SkyBoxSnow = SkyMaterial(SkyKind::Snow);
  points->Default = SkyMaterial(SkyKind::Clear);
  points->RacingSkyBox = SkyMaterial(SkyKind::Race);

  VehicleController* controller = AddTruckRig(truck, rig);
  PoseWheels(truck, model, *controller);
  AddEngineSound(truck, *controller, a);
  return truck;
}

std::vector<Template> TruckTemplates() {
  std::vector<Template> trucks;
  for (int i = 0; i < kTruckCount; ++i) trucks.push_back({"Truck" + std::to_string(i), [i] { return BuildTruck(i); }});
  return trucks;
}

}  // namespace fh::content
