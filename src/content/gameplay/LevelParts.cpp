#include "content/gameplay/LevelParts.h"

// Sections: shared pieces - police posts - worker and tanker pickup.

#include <cmath>

#include "content/gameplay/RootMotionWalk.h"
#include "content/world/Figures.h"
#include "content/world/TrailerModels.h"
#include "content/world/WorldMaterials.h"
#include "level/CharacterCUTSCENE_Setting.h"
#include "level/GameManager.h"
#include "level/LevelNames.h"
#include "traffic/TrafficNames.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Texture2D.h"
#include "truck/MovingArrows.h"
#include "truck/TriggerDetaction.h"
#include "truck/TruckNames.h"
#include "truck/TruckTankerPickup.h"

namespace fh::content {
namespace {

constexpr float kGateOpenDegrees = 80.0f;
constexpr float kGateSwingSeconds = 1.5f;

glm::quat Yaw(float degrees) { return EulerToQuat({0, degrees, 0}); }

SceneObject* Place(SceneObject* parent, SceneObject* object, const Pose& pose) {
  object->transform()->SetParent(parent->transform(), false);
  object->transform()->set_localPosition(pose.pos);
  object->transform()->set_localRotation(Yaw(pose.yaw));
  return object;
}

SceneObject* Empty(SceneObject* parent, const std::string& name, const Pose& pose) {
  return Place(parent, SceneObject::Create(name), pose);
}

// An object holding a look as its child "Model".
SceneObject* WithLook(SceneObject* parent, const std::string& name, const Pose& pose, SceneObject* look) {
  SceneObject* holder = Empty(parent, name, pose);
  look->name = "Model";  // the clips animate "Model/<part>"
  look->transform()->SetParent(holder->transform(), false);
  return holder;
}

SceneObject* Shape(SceneObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, glm::vec3 position) {
  SceneObject* shape = SceneObject::Create(name);
  shape->transform()->SetParent(parent->transform(), false);
  shape->transform()->set_localPosition(position);
  MeshRenderer::AddTo(shape, std::move(mesh), std::move(material));
  return shape;
}

SceneObject* Shape(SceneObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, PropMaterial material,
                  glm::vec3 position) {
  return Shape(parent, name, std::move(mesh), PropMat(material), position);
}

std::shared_ptr<AnimationClip> Hold(const char* name) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  return clip;
}

Animator* AddAnimator(SceneObject* object, std::shared_ptr<AnimatorController> controller) {
  auto* animator = object->AddComponent<Animator>();
  animator->set_controller(std::move(controller));
  return animator;
}

// ---- people's clips ----------------------------------------------------------------------

constexpr const char* kLimbs[] = {"LegL", "LegR", "ArmL", "ArmR"};
constexpr float kStepSeconds = 0.6f;  // one stride of the walk
constexpr float kPushSeconds = 0.9f;  // one stride of the push, slower

// Every limb back at rest and the body upright at `time`.
void Rest(AnimationClip& clip, float time) {
  clip.Track("Model").localPosition.push_back({time, glm::vec3(0)});
  clip.Track("Model").localRotation.push_back({time, glm::quat(1, 0, 0, 0)});
  for (const char* limb : kLimbs) {
    clip.Track(std::string("Model/") + limb).localRotation.push_back({time, glm::quat(1, 0, 0, 0)});
  }
}

std::shared_ptr<AnimationClip> Still(const char* name, float length) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  Rest(*clip, 0.0f);
  return clip;
}

// Legs swing `legDegrees` either way in a stride of `stride` seconds; arms swing against them
// unless `armsForward`, where they reach out ahead, pushing.
std::shared_ptr<AnimationClip> Stride(const char* name, float stride, float legDegrees, bool armsForward) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = stride;
  clip->loop = true;
  const float half = stride * 0.5f;
  const glm::vec3 up{0, 0.05f, 0};
  clip->Track("Model").localPosition = {
      {0.0f, glm::vec3(0)}, {half * 0.5f, up}, {half, glm::vec3(0)}, {half * 1.5f, up}, {stride, glm::vec3(0)}};
  const glm::quat lean = EulerToQuat({armsForward ? 12.0f : 0.0f, 0, 0});
  clip->Track("Model").localRotation = {{0.0f, lean}, {stride, lean}};
  for (const auto& [limb, phase] : {std::pair{"LegL", 1.0f}, {"LegR", -1.0f}}) {
    clip->Track(std::string("Model/") + limb).localRotation = {{0.0f, EulerToQuat({legDegrees * phase, 0, 0})},
                                                               {half, EulerToQuat({-legDegrees * phase, 0, 0})},
                                                               {stride, EulerToQuat({legDegrees * phase, 0, 0})}};
  }
  for (const auto& [limb, phase] : {std::pair{"ArmL", -1.0f}, {"ArmR", 1.0f}}) {
    auto& arm = clip->Track(std::string("Model/") + limb).localRotation;
    if (armsForward) {
      arm = {{0.0f, EulerToQuat({-80, 0, 0})}, {stride, EulerToQuat({-80, 0, 0})}};
    } else {
      arm = {{0.0f, EulerToQuat({legDegrees * phase, 0, 0})}, {half, EulerToQuat({-legDegrees * phase, 0, 0})},
             {stride, EulerToQuat({legDegrees * phase, 0, 0})}};
    }
  }
  return clip;
}

// ---- police posts -----------------------------------------------------------------------

// "TruckArrived": 0 idle, 1 walking (RootMotionWalk carries him), 2 arrived.
SceneObject* BuildGuard(SceneObject* parent, const Pose& pose) {
  SceneObject* guard = WithLook(parent, levelparts::kPoliceGuard, pose, BuildPoliceGuard());
  auto c = std::make_shared<AnimatorController>();
  c->name = "Police";
  c->AddInteger(levelparts::kTruckArrived, 0);
  // Legs and arms swing in opposition, 25 degrees either way about the hips and shoulders.
  auto walk = Stride(RootMotionWalk::kWalkState, kStepSeconds, 25.0f, false);
  c->AddState("Idle", Hold("Idle"));
  c->AddState(RootMotionWalk::kWalkState, walk);
  c->AddState("Arrived", Hold("Arrived"));
  c->AddTransition(AnimatorController::kAnyState, "Idle").When(levelparts::kTruckArrived, ConditionMode::Equals, 0);
  c->AddTransition(AnimatorController::kAnyState, RootMotionWalk::kWalkState).When(levelparts::kTruckArrived, ConditionMode::Equals, 1);
  c->AddTransition(AnimatorController::kAnyState, "Arrived").When(levelparts::kTruckArrived, ConditionMode::Equals, 2);
  AddAnimator(guard, c);
  guard->AddComponent<RootMotionWalk>();
  return guard;
}

std::shared_ptr<AnimationClip> ArmClip(const char* name, float fromDegrees, float toDegrees) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = kGateSwingSeconds;
  clip->Track("Model/Boom").localRotation = {{0.0f, EulerToQuat({0, 0, fromDegrees})},
                                            {kGateSwingSeconds, EulerToQuat({0, 0, toDegrees})}};
  return clip;
}

// "gateclose": the truck's arrival sets 1 (the gate stays shut), 0 afterwards opens it.
SceneObject* BuildGateAnimation(SceneObject* parent, const Pose& pose, float roadWidth) {
  SceneObject* gate = WithLook(parent, levelparts::kGateOpenAnimation, pose, BuildGate(roadWidth));
  auto c = std::make_shared<AnimatorController>();
  c->name = "Gate";
  c->AddInteger(GameManager::kGateClose, -1);
  c->AddState("Closed", Hold("Closed"));
  c->AddState("Held", Hold("Held"));
  c->AddState("Open", ArmClip("Open", 0, kGateOpenDegrees));
  c->AddState("Closing", ArmClip("Closing", kGateOpenDegrees, 0));
  c->AddTransition("Closed", "Held").When(GameManager::kGateClose, ConditionMode::Equals, 1);
  c->AddTransition("Held", "Open").When(GameManager::kGateClose, ConditionMode::Equals, 0);
  c->AddTransition("Open", "Closing").When(GameManager::kGateClose, ConditionMode::Equals, 1);
  c->AddTransition("Closing", "Open").When(GameManager::kGateClose, ConditionMode::Equals, 0);
  AddAnimator(gate, c);
  return gate;
}

// The barrier that holds the truck at the post until the guard clears it.
SceneObject* BuildTruckStopper(SceneObject* parent, const Pose& pose) {
  SceneObject* stopper = Empty(parent, levelparts::kTruckStopper, pose);
  stopper->layer = traffic::kTruckBarrierLayer;  // it holds the truck, not the traffic
  stopper->AddComponent<BoxCollider>()->size = {9.0f, 2.0f, 0.6f};
  stopper->GetComponent<BoxCollider>()->center = {0, 1.0f, 0};
  Shape(stopper, "Barrier", ProceduralMesh::Box({9.0f, 0.5f, 0.4f}), PropMaterial::Kerb, {0, 0.9f, 0});
  stopper->SetActive(false);
  return stopper;
}

SceneObject* BuildArrows(SceneObject* parent, const std::vector<Pose>& poses) {
  SceneObject* arrows = Empty(parent, levelparts::kArrows, {});
  for (size_t i = 0; i < poses.size(); ++i) {
    WithLook(arrows, "Arrow" + std::to_string(i), poses[i], BuildArrowSign());
  }
  arrows->SetActive(false);
  return arrows;
}

}  // namespace

SceneObject* BuildTriggerZone(SceneObject* parent, const std::string& tag, const std::string& name, const Pose& pose,
                             glm::vec3 size) {
  SceneObject* zone = Empty(parent, name.empty() ? tag : name, pose);
  zone->tag = tag;
  auto* box = zone->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  return zone;
}

SceneObject* BuildCityGate(SceneObject* parent, const CheckPostData& gate, float roadWidth) {
  SceneObject* city = Empty(parent, "City", {});
  BuildGateAnimation(city, gate.GateOpenAnimation.value_or(gate.truckStoper), roadWidth);
  BuildGuard(city, gate.Police1);
  WithLook(city, levelparts::kPoliceCar, gate.PoliceCar, BuildPoliceCar());
  Empty(city, levelparts::kCheckPostPosition, gate.CheckPostPosition);
  BuildTruckStopper(city, gate.truckStoper);
  return city;
}

SceneObject* BuildSharpTurnPost(SceneObject* parent, const CheckPostData& post) {
  SceneObject* city = Empty(parent, "City", {});
  BuildGuard(city, post.Police1);
  Empty(city, levelparts::kCheckPostPosition, post.CheckPostPosition);
  WithLook(city, levelparts::kPoliceCar, post.PoliceCar, BuildPoliceCar());
  BuildTruckStopper(city, post.truckStoper);
  BuildArrows(city, post.arrows);
  return city;
}

// ---- worker and tanker pickup -------------------------------------------------------------

namespace {

using Worker = CharacterCUTSCENE_Setting;

// 1: a whistle and the ratchet of his tools, then he sets off.
std::shared_ptr<AnimationClip> StartClip() {
  auto clip = Still("Start", 1.4f);
  clip->Event(0.0f, Worker::kStopSoundStart);
  clip->Event(0.2f, Worker::kSettingsSound, nlohmann::json::array({1}));
  clip->Event(1.0f, Worker::kStopSoundEnd);
  clip->Event(1.2f, Worker::kWalkTowardsPoint);
  return clip;
}

// 3: at the lifter he takes hold of the hose and starts pushing.
std::shared_ptr<AnimationClip> ArrivedClip() {
  auto clip = Still("Arrived", 1.0f);
  clip->Track("Model/ArmL").localRotation.push_back({0.8f, EulerToQuat({-80, 0, 0})});
  clip->Track("Model/ArmR").localRotation.push_back({0.8f, EulerToQuat({-80, 0, 0})});
  clip->Event(0.2f, Worker::kPushingSound);
  clip->Event(0.8f, Worker::kPushTowardsPoint);
  return clip;
}

// 5: the hose is on the inlet: it shows, the machine runs, he puts his tools away, a thumbs-up
// and the refill starts; the machine stops while the tanker fills.
std::shared_ptr<AnimationClip> ConnectedClip() {
  auto clip = Still("Connected", 7.0f);
  auto& wave = clip->Track("Model/ArmR").localRotation;
  wave.push_back({2.4f, glm::quat(1, 0, 0, 0)});
  wave.push_back({2.7f, EulerToQuat({-150, 0, 0})});
  wave.push_back({3.2f, EulerToQuat({-150, 0, 0})});
  wave.push_back({3.5f, glm::quat(1, 0, 0, 0)});
  clip->Event(0.2f, Worker::kActivatePipe);
  clip->Event(1.0f, Worker::kLifterSoundPlay);
  clip->Event(2.0f, Worker::kSettingsSound, nlohmann::json::array({0}));
  clip->Event(3.0f, Worker::kStartRefil);
  clip->Event(6.5f, Worker::kLifterSoundStop);
  return clip;
}

}  // namespace

// "CurrentState": 0 idle, 1 start (the refinery zone), 2 walking, 3 arrived, 4 pushing,
// 5 pipe connected. The walk and the push are moved by the worker's own operations; the clips
// swing his limbs and call those operations at their moments.
SceneObject* BuildWorker(SceneObject* parent, const Pose& beside) {
  const glm::quat facing = Yaw(beside.yaw);
  // Where the parked truck's waiting mark is, facing the truck.
  const Pose pose{beside.pos + facing * glm::vec3(6.8f, 0, -3.0f), beside.yaw - 90};
  SceneObject* worker = WithLook(parent, levelparts::kWorker, pose, BuildWorker());
  auto c = std::make_shared<AnimatorController>();
  c->name = "Worker";
  c->AddInteger(Worker::kCurrentState, 0);
  c->AddState("Idle", Still("Idle", 1.0f));
  c->AddState("Start", StartClip());
  c->AddState("Walk", Stride("Walk", kStepSeconds, 25.0f, false));
  c->AddState("Arrived", ArrivedClip());
  c->AddState("Push", Stride("Push", kPushSeconds, 15.0f, true));
  c->AddState("Connected", ConnectedClip());
  const char* states[] = {"Idle", "Start", "Walk", "Arrived", "Push", "Connected"};
  for (int i = 0; i < 6; ++i) {
    c->AddTransition(AnimatorController::kAnyState, states[i]).When(Worker::kCurrentState, ConditionMode::Equals,
                                                                   static_cast<float>(i));
  }
  auto* scene = worker->AddComponent<Worker>();
  scene->charAnim = AddAnimator(worker, c);
  return worker;
}

namespace {

constexpr glm::vec3 kPickupZoneSize{12.0f, 6.0f, 4.0f};  // across the road, up, along it
constexpr glm::vec2 kArrowStripSize{3.2f, 48.0f};        // metres: across, along the road
constexpr float kArrowStripAhead = 10.0f;                // metres from the truck's mark to its start
constexpr float kArrowStripLift = 0.06f;                 // metres above the road
constexpr float kArrowsPerStrip = 12.0f;
constexpr float kArrowScrollSpeed = -1.2f;               // arrows per second, forwards

// One yellow chevron pointing along +v on a clear ground.
std::shared_ptr<Texture2D> ChevronTexture() {
  constexpr int kSize = 64;
  auto texture = Texture2D::Create(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
      const float d = v - (0.65f - std::abs(u - 0.5f) * 0.9f);
      texture->SetPixel(x, y, d > 0.0f && d < 0.28f ? Color::Rgb(255, 214, 40) : Color(0, 0, 0, 0));
    }
  texture->Apply();
  return texture;
}

// "levelArrows": chevrons on the road ahead of the truck's mark, running forwards.
SceneObject* BuildLevelArrows(SceneObject* parent, const Pose& truck) {
  SceneObject* arrows = Empty(parent, "LevelArrows", truck);
  auto material = Material::Create(ShaderKind::Cutout, "LevelArrows");
  material->set_mainTexture(ChevronTexture());
  const glm::vec3 centre{0, kArrowStripLift, kArrowStripAhead + kArrowStripSize.y * 0.5f};
  Shape(arrows, "Strip", ProceduralMesh::Plane(kArrowStripSize, {1, 1}, {1, kArrowsPerStrip}), material, centre);
  auto* scroll = arrows->AddComponent<MovingArrows>();
  scroll->arrowScrollMaterial = material;
  scroll->scrollSpeedX = 0;
  scroll->scrollSpeedY = kArrowScrollSpeed;
  arrows->SetActive(false);
  return arrows;
}

}  // namespace

SceneObject* BuildTankerPickup(SceneObject* parent, const PickupData& pickup, SceneObject* parkedHolder) {
  SceneObject* root = Empty(parent, levelparts::kTankerPickup, {});
  SceneObject* parked = WithLook(root, truckparts::kTanker, pickup.trailer, BuildTrailerModel(0));
  if (parkedHolder) parked->transform()->SetParent(parkedHolder->transform(), true);
  Empty(root, "TruckPos", pickup.truck);
  // Where the truck's fifth wheel is when the truck stands on its mark: at the tanker's kingpin.
  SceneObject* zone = BuildTriggerZone(root, "Untagged", "PickupZone", pickup.trailer, kPickupZoneSize);
  zone->AddComponent<TriggerDetaction>();
  root->AddComponent<TruckTankerPickup>()->levelArrows = BuildLevelArrows(root, pickup.truck);
  root->SetActive(false);
  return root;
}

}  // namespace fh::content
