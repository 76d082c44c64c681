#include "content/gameplay/CutSceneParts.h"

// Sections: shared pieces - animals - rocks - tree, storm and crash - the cut-scene - the crane.

#include "level/LevelCatalogue.h"
#include "truck/MinimapCameras.h"
#include <string>
#include <vector>

#include "content/world/Figures.h"
#include "content/world/MeshBuilder.h"
#include "content/world/VehicleParts.h"
#include "content/world/WorldMaterials.h"
#include "level/CraneScene.h"
#include "level/Cut.h"
#include "level/GameManager.h"
#include "level/accident.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/Material.h"

namespace fh::content {
namespace {

constexpr float kAnimalStride = 0.7f;     // s per stride of the walk
constexpr float kTreeFallSeconds = 2.2f;  // from the first creak to lying on the road
constexpr float kCraneCameraDepth = 2;    // drawn over the chase camera, like the truck's own

glm::quat Yaw(float degrees) { return EulerToQuat({0, degrees, 0}); }

SceneObject* Empty(SceneObject* parent, const std::string& name, const Pose& pose) {
  SceneObject* object = SceneObject::Create(name);
  object->transform()->SetParent(parent->transform(), false);
  object->transform()->set_localPosition(pose.pos);
  object->transform()->set_localRotation(Yaw(pose.yaw));
  return object;
}

SceneObject* Shape(SceneObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, PropMaterial material,
                   glm::vec3 position) {
  SceneObject* shape = SceneObject::Create(name);
  shape->transform()->SetParent(parent->transform(), false);
  shape->transform()->set_localPosition(position);
  MeshRenderer::AddTo(shape, std::move(mesh), PropMat(material));
  return shape;
}

void Adopt(SceneObject* parent, SceneObject* child, const char* name, glm::vec3 at = glm::vec3(0)) {
  child->name = name;
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->set_localPosition(at);
}

std::shared_ptr<AnimationClip> Hold(const char* name) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  return clip;
}

glm::quat Pitch(float degrees) { return EulerToQuat({degrees, 0, 0}); }

// ---- animals ------------------------------------------------------------------------------

constexpr int kHerd = 3;
const char* const kLegs[] = {"LegFL", "LegFR", "LegBL", "LegBR"};

std::string AnimalPath(int i, const char* part) { return "Animal" + std::to_string(i) + "/" + part; }

// Diagonal legs swing together (front left with back right), the body bobs twice a stride and
// the head nods; each animal of the herd is a little out of step with the next.
std::shared_ptr<AnimationClip> WalkClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Walk";
  clip->length = kAnimalStride;
  clip->loop = true;
  const float s = kAnimalStride;
  for (int i = 0; i < kHerd; ++i) {
    const float shift = 0.3f * static_cast<float>(i);
    auto swing = [&](float phase, float degrees) {
      std::vector<Keyframe<glm::quat>> keys;
      for (int k = 0; k <= 4; ++k) {
        const float t = s * static_cast<float>(k) / 4.0f;
        const float angle = degrees * std::sin(6.2831853f * (static_cast<float>(k) / 4.0f + phase + shift));
        keys.push_back({t, Pitch(angle)});
      }
      return keys;
    };
    clip->Track(AnimalPath(i, "LegFL")).localRotation = swing(0.0f, 28.0f);
    clip->Track(AnimalPath(i, "LegBR")).localRotation = swing(0.0f, 24.0f);
    clip->Track(AnimalPath(i, "LegFR")).localRotation = swing(0.5f, 28.0f);
    clip->Track(AnimalPath(i, "LegBL")).localRotation = swing(0.5f, 24.0f);
    clip->Track(AnimalPath(i, "Neck")).localRotation = swing(0.25f, 6.0f);
    clip->Track(AnimalPath(i, "Tail")).localRotation = swing(0.1f, 15.0f);
  }
  return clip;
}

// Standing: legs straight, heads lowered to graze.
std::shared_ptr<AnimationClip> StandClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Stand";
  clip->length = 1.0f;
  for (int i = 0; i < kHerd; ++i) {
    for (const char* leg : kLegs) clip->Track(AnimalPath(i, leg)).localRotation = {{0.0f, glm::quat(1, 0, 0, 0)}};
    clip->Track(AnimalPath(i, "Neck")).localRotation = {{0.0f, Pitch(i == 1 ? 35.0f : 10.0f)}};
  }
  return clip;
}

// "IsWalk": 1 walks the herd, 0 stands it. The scene moves the herd's holder along.
void DressHerd(SceneObject* herd, bool cattle) {
  const glm::vec3 places[kHerd] = {{0, 0, 0}, {-1.8f, 0, -2.4f}, {1.6f, 0, -3.6f}};
  for (int i = 0; i < kHerd; ++i) {
    SceneObject* animal = BuildAnimal(cattle);
    Adopt(herd, animal, ("Animal" + std::to_string(i)).c_str(), places[i]);
  }
  auto c = std::make_shared<AnimatorController>();
  c->name = "Herd";
  c->AddInteger(GameManager::kIsWalkParam, 0);
  c->AddState("Stand", StandClip());
  c->AddState("Walk", WalkClip());
  c->AddTransition(AnimatorController::kAnyState, "Walk").When(GameManager::kIsWalkParam, ConditionMode::Equals, 1);
  c->AddTransition(AnimatorController::kAnyState, "Stand").When(GameManager::kIsWalkParam, ConditionMode::Equals, 0);
  herd->AddComponent<Animator>()->set_controller(c);
}

// ---- rocks --------------------------------------------------------------------------------

struct Rock {
  glm::vec3 at;  // local to the anchor: +x away from the road, +z along it
  float radius;  // m
};

// A grey, rough stone of about `radius`, its origin at its centre.
SceneObject* Stone(SceneObject* parent, int index, glm::vec3 at, float radius) {
  SceneObject* stone = Part(parent->transform(), "Stone" + std::to_string(index), at);
  MeshBuilder b(kVSlotCount);
  const float grey = 0.42f + 0.04f * static_cast<float>(index % 4);
  b.SetColor(Color(grey, grey * 0.96f, grey * 0.9f, 1.0f));
  b.Blob({0, 0, 0}, glm::vec3(radius, radius * 0.8f, radius * 1.1f), 1, 0.25f, 17u + static_cast<uint32_t>(index));
  SetMesh(stone, b, VehicleMaterials());
  return stone;
}

// Stones waiting at the top of the slope, held until the scene switches their gravity on.
// They start over the slope's foot, so they land on its face and tumble onto the road.
void DressFallingStones(SceneObject* part) {
  const Rock rocks[] = {{{-5.0f, 0.0f, -2.0f}, 1.1f}, {{-6.5f, 1.5f, 1.0f}, 0.8f}, {{-4.0f, 2.5f, 2.5f}, 0.6f},
                        {{-7.0f, -1.0f, -4.0f}, 0.7f}, {{-5.5f, 3.5f, 4.0f}, 0.5f}, {{-3.5f, 1.0f, -0.5f}, 0.9f},
                        {{-6.0f, 4.5f, -1.5f}, 0.55f}};
  int i = 0;
  for (const Rock& r : rocks) {
    SceneObject* stone = Stone(part, i++, r.at, r.radius);
    stone->tag = GameManager::kStonesTag;
    stone->AddComponent<SphereCollider>()->radius = r.radius;
    auto* body = stone->AddComponent<Rigidbody>();
    body->mass = 2600.0f * 4.2f * r.radius * r.radius * r.radius;  // granite
    body->useGravity = false;
    body->angularDrag = 0.3f;
  }
}

// Where the fallen stones lie once the truck drives on: at the road's edge under the slope,
// leaving the lanes free.
void DressStonesOnRoad(SceneObject* part) {
  const Rock rocks[] = {{{1.2f, 0.0f, -3.0f}, 0.9f}, {{2.0f, 0.0f, -0.5f}, 0.7f}, {{1.0f, 0.0f, 1.8f}, 0.6f},
                        {{2.6f, 0.0f, 3.5f}, 1.0f}, {{1.8f, 0.0f, 5.5f}, 0.5f}};
  int i = 0;
  for (const Rock& r : rocks) {
    SceneObject* stone = Stone(part, i++, r.at + glm::vec3(0, r.radius * 0.6f, 0), r.radius);
    stone->AddComponent<SphereCollider>()->radius = r.radius;
  }
}

// ---- tree, storm and crash ----------------------------------------------------------------

// "TreeFall" = 1 fells the tree: it leans, gathers speed, hits the ground and settles.
std::shared_ptr<AnimationClip> FallClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Fall";
  clip->length = kTreeFallSeconds;
  const float t = kTreeFallSeconds;
  clip->Track("Model").localRotation = {{0.0f, Pitch(0)},          {t * 0.35f, Pitch(8)}, {t * 0.6f, Pitch(30)},
                                        {t * 0.8f, Pitch(65)},     {t * 0.9f, Pitch(90)}, {t * 0.95f, Pitch(86)},
                                        {t, Pitch(88)}};
  return clip;
}

void DressTree(SceneObject* part) {
  SceneObject* model = BuildFallingTree();
  Adopt(part, model, "Model");
  auto* trunk = model->AddComponent<BoxCollider>();
  trunk->center = {0, 5.5f, 0};
  trunk->size = {0.8f, 11.0f, 0.8f};
  auto c = std::make_shared<AnimatorController>();
  c->name = "Tree";
  c->AddInteger(GameManager::kTreeFallParam, 0);
  c->AddState("Standing", Hold("Standing"));
  c->AddState("Fall", FallClip());
  c->AddTransition("Standing", "Fall").When(GameManager::kTreeFallParam, ConditionMode::Equals, 1);
  part->AddComponent<Animator>()->set_controller(c);
}

// Rain over the scene, falling from the storm's height; the weather's lightning joins it when
// the level has one.
void DressStorm(SceneObject* part) {
  auto* rain = part->AddComponent<ParticleSystem>();
  rain->ApplyRainPreset();
  rain->shapeBox = {70.0f, 0.0f, 70.0f};
  rain->emissionRate = 2500.0f;
  rain->maxParticles = 6000;
  rain->startLifetime = 1.6f;
  rain->startSpeed = 22.0f;
  auto streak = Material::Create(ShaderKind::Additive, "Storm");
  streak->set_mainTexture(ProceduralTexture::RainStreak());
  rain->set_sharedMaterial(streak);
}

// Soft grey puffs rising from the wreck.
void DressSmoke(SceneObject* part) {
  auto* smoke = part->AddComponent<ParticleSystem>();
  smoke->direction = {0.15f, 1.0f, 0.0f};
  smoke->startSpeed = 1.4f;
  smoke->speedJitter = 0.5f;
  smoke->startLifetime = 4.0f;
  smoke->startSize = 2.2f;
  smoke->emissionRate = 30.0f;
  smoke->maxParticles = 200;
  smoke->shapeBox = {2.5f, 0.5f, 3.5f};
  smoke->startColor = Color(0.42f, 0.42f, 0.44f, 0.55f);
  auto puff = Material::Create(ShaderKind::Transparent, "Smoke");
  puff->set_mainTexture(ProceduralTexture::SoftDot());
  smoke->set_sharedMaterial(puff);
}

// The car races towards the crash; the `accident` on it runs the crash when it reaches the
// "TruckAccident" mark. It floats a hand's width above the road until the crash drops it.
void DressCrashCar(SceneObject* part) {
  SceneObject* car = BuildTrafficVehicle(1);
  Adopt(part, car, "Model");
  auto* body = part->AddComponent<Rigidbody>();
  body->mass = 1300.0f;
  body->useGravity = false;
  body->isKinematic = true;
  auto* box = part->AddComponent<BoxCollider>();
  box->center = {0, 0.95f, 0};
  box->size = {1.8f, 1.3f, 4.2f};
  part->AddComponent<accident>();
}

void DressWreck(SceneObject* part) {
  SceneObject* wreck = BuildTrafficVehicle(4);
  Adopt(part, wreck, "Model");
  wreck->transform()->set_localAngles({0, 35, 12});
}

// ---- the cut-scene ------------------------------------------------------------------------

struct CutPart {
  const char* name;
  bool hidden;  // shown by the cut-scene when it plays
};

// The children each kind of cut-scene needs besides "Collider", "MovingObj", "MoveTowords" and
// "CamPos".
std::vector<CutPart> PartsOf(const std::string& kind) {
  if (kind == "rocks") return {{Cut::kStones, true}, {Cut::kStonesOnRoad, true}};
  if (kind == "tree") return {{Cut::kTree, false}, {Cut::kStorm, true}, {Cut::kArrows, true}};
  if (kind == "crash") return {{Cut::kTree, false}, {Cut::kStorm, true}, {Cut::kCamNewPos, false}, {Cut::kSmoke, true}, {Cut::kAfter, true}};
  return {};
}

void DressCutPart(SceneObject* part, const std::string& kind, int level) {
  const std::string& n = part->name;
  if (n == Cut::kMovingObj && kind == "animals") {
    DressHerd(part, level >= level::kFirstCityLevel);  // cattle by the city, deer in the mountains
  } else if (n == Cut::kMovingObj && kind == "crash") {
    DressCrashCar(part);
  } else if (n == Cut::kMoveTowords && kind == "crash") {
    BuildTriggerZone(part, accident::kTruckAccidentTag, "AccidentMark", {}, {3.0f, 3.0f, 3.0f});
  } else if (n == Cut::kStones) {
    DressFallingStones(part);
  } else if (n == Cut::kStonesOnRoad) {
    DressStonesOnRoad(part);
  } else if (n == Cut::kTree) {
    DressTree(part);
  } else if (n == Cut::kStorm) {
    DressStorm(part);
  } else if (n == Cut::kSmoke) {
    DressSmoke(part);
  } else if (n == Cut::kAfter) {
    DressWreck(part);
  } else if (n == Cut::kArrows) {
    Adopt(part, BuildArrowSign(), "Sign");
  }
}

}  // namespace

SceneObject* BuildCutScene(SceneObject* parent, const CutSceneData& cut, const ZoneData* zone, int level) {
  SceneObject* scene = Empty(parent, Cut::kCutScene, {});
  const Pose zonePose = zone ? zone->pose : Pose{};
  if (zone) BuildTriggerZone(scene, Cut::kCutScene, Cut::kCollider, zone->pose, zone->size);
  else Empty(scene, Cut::kCollider, zonePose);
  std::vector<CutPart> parts = {{Cut::kMovingObj, false}, {Cut::kMoveTowords, false}, {Cut::kCamPos, false}};
  for (const CutPart& extra : PartsOf(cut.kind)) parts.push_back(extra);
  for (const CutPart& part : parts) {
    const Pose* anchor = cut.Anchor(part.name);
    SceneObject* object = Empty(scene, part.name, anchor ? *anchor : zonePose);
    DressCutPart(object, cut.kind, level);
    if (part.hidden) object->SetActive(false);
  }
  if (cut.kind == "crash") {
    SceneObject* car = scene->transform()->Find(Cut::kMovingObj)->sceneObject();
    car->GetComponent<accident>()->tree = scene->transform()->Find(Cut::kTree)->sceneObject();
  }
  return scene;
}

// ---- the crane ----------------------------------------------------------------------------

namespace {

constexpr float kCraneCycle = 24.0f;  // s: lift, swing, set down; the scene ends at 28 s
constexpr float kGround = -30.0f;     // the slewing part's height above the crane's foot, negated
constexpr float kHookToLoadBottom = 3.9f;

// The load rises off the yard, swings round over the road works and is set down again; the
// cable under the trolley stretches with the hook.
std::shared_ptr<AnimationClip> LiftClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Lift";
  clip->length = kCraneCycle;
  const float low = kGround + kHookToLoadBottom, high = -12.0f;
  auto hookAt = [](float y) { return glm::vec3(0, y, 0); };
  clip->Track("Slewing/Trolley/Hook").localPosition = {{0.0f, hookAt(low)},  {1.5f, hookAt(low)},
                                                      {8.0f, hookAt(high)}, {16.0f, hookAt(high)},
                                                      {22.0f, hookAt(low)}, {kCraneCycle, hookAt(low)}};
  clip->Track("Slewing/Trolley/Cable").localScale = {{0.0f, {1, -low / 14.0f, 1}},  {1.5f, {1, -low / 14.0f, 1}},
                                                    {8.0f, {1, -high / 14.0f, 1}}, {16.0f, {1, -high / 14.0f, 1}},
                                                    {22.0f, {1, -low / 14.0f, 1}}, {kCraneCycle, {1, -low / 14.0f, 1}}};
  clip->Track("Slewing").localRotation = {{0.0f, Yaw(0)},    {7.0f, Yaw(0)},     {12.0f, Yaw(-60)},
                                          {16.0f, Yaw(-110)}, {kCraneCycle, Yaw(-110)}};
  clip->Track("Slewing/Trolley").localPosition = {{0.0f, {16, 0, 0}}, {9.0f, {16, 0, 0}}, {15.0f, {11, 0, 0}},
                                                  {kCraneCycle, {11, 0, 0}}};
  return clip;
}

// A steel container slung under the hook.
SceneObject* BuildLoad(SceneObject* hook) {
  SceneObject* load = SceneObject::Create("Load");
  load->transform()->SetParent(hook->transform(), false);
  load->transform()->set_localPosition({0, -kHookToLoadBottom, 0});
  Shape(load, "Container", ProceduralMesh::Box({2.4f, 2.5f, 6.0f}, 0.05f), PropMaterial::Metal, {0, 1.25f, 0});
  for (float z : {-2.6f, 2.6f}) {
    Shape(load, z < 0 ? "SlingB" : "SlingF", ProceduralMesh::Cylinder(0.03f, 2.2f, 4), PropMaterial::Metal,
          {0, 2.5f + 0.9f, z * 0.35f})
        ->transform()
        ->set_localAngles({z < 0 ? 30.0f : -30.0f, 0, 0});
  }
  return load;
}

}  // namespace

void BuildCraneScene(SceneObject* zone, SceneObject* crane) {
  auto* scene = zone->AddComponent<CraneScene>();
  scene->triggerPoint = zone->transform();
  if (!crane) {
    Log::Error("crane scene \"" + zone->name + "\": no crane model beside its zone");
    return;
  }
  Transform* trolley = crane->transform()->Find("Slewing/Trolley");
  Transform* hook = trolley ? trolley->Find("Hook") : nullptr;
  if (!hook) {
    Log::Error("crane scene \"" + zone->name + "\": the crane has no Slewing/Trolley/Hook");
    return;
  }
  // A cable of its own that the lift can stretch: 14 m down from its pivot at scale 1.
  SceneObject* cable = Empty(trolley->sceneObject(), "Cable", {});
  Shape(cable, "Wire", ProceduralMesh::Cylinder(0.04f, 14.0f, 4), PropMaterial::Metal, {0, -7.0f, 0});
  scene->CraneObject = BuildLoad(hook->sceneObject());

  auto c = std::make_shared<AnimatorController>();
  c->name = "Crane";
  c->AddState("Lift", LiftClip());
  auto* animator = crane->AddComponent<Animator>();
  animator->set_controller(c);
  animator->set_enabled(false);
  scene->craneAnimator = animator;

  // The camera stands across the road from the crane, low, looking up at the jib.
  SceneObject* camera = SceneObject::Create("CraneCamera");
  camera->transform()->SetParent(zone->transform(), false);
  const glm::vec3 foot = crane->transform()->position();
  const glm::vec3 from = zone->transform()->position();
  glm::vec3 away = from - foot;
  away.y = 0;
  away = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec3(0, 0, 1);
  camera->transform()->set_position(from + away * 14.0f + glm::vec3(0, 5.0f, 0));
  camera->transform()->LookAt(foot + glm::vec3(0, 16.0f, 0));
  auto* cam = camera->AddComponent<Camera>();
  cam->depth = kCraneCameraDepth;
  cam->fieldOfView = 62.0f;
  cam->cullingMask &= ~(1 << kMinimapLayer);
  cam->farClipPlane = 1500;
  camera->SetActive(false);
  scene->craneSceneCamera = camera;
}

}  // namespace fh::content
