#include "content/kit/CourseLevels.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "content/gameplay/TrafficContent.h"
#include "content/kit/CourseMarkers.h"
#include "content/kit/KitParts.h"
#include "content/sound/HazardSounds.h"
#include "kit/CanvasController.h"
#include "kit/CarsManager.h"
#include "kit/CoursePieces.h"
#include "kit/KitNames.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ProceduralMesh.h"
#include "props/CourseHazards.h"
#include "traffic/WayPointFollower.h"

namespace fh::content {

using kitparts::Solid;

namespace {

constexpr float kRingRadius = 4.5f;  // metres, wide and tall enough for every vehicle
constexpr float kRingSpacing = 34.0f;

// A ring to drive through: eight beams round a circle standing on the ground, with a trigger
// filling its opening.
SceneObject* BuildRing(Transform* parent, int serial, bool inverted, glm::vec3 at, float yaw) {
  SceneObject* ring = SceneObject::Create("Ring" + std::to_string(serial));
  ring->transform()->SetParent(parent, false);
  ring->transform()->set_localPosition(at + glm::vec3(0, kRingRadius + 0.5f, 0));
  ring->transform()->set_localAngles({0, yaw, 0});
  constexpr int kBeams = 12;
  const float beam = 2 * 3.14159f * kRingRadius / kBeams + 0.2f;
  for (int i = 0; i < kBeams; ++i) {
    const float a = 2 * 3.14159f * i / kBeams;
    SceneObject* piece = Solid("Beam" + std::to_string(i), ProceduralMesh::Box({beam, 0.45f, 0.45f}),
                               Color::White(), {kRingRadius * std::cos(a), kRingRadius * std::sin(a), 0},
                               ring->transform());
    piece->transform()->set_localAngles({0, 0, glm::degrees(a) + 90});
  }
  auto* trigger = ring->AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  // The opening, down to the ground so a low chassis counts too.
  trigger->size = {kRingRadius * 1.5f, kRingRadius * 2.0f + 0.5f, 1.5f};
  trigger->center = {0, -0.25f, 0};
  auto* script = ring->AddComponent<RingScript>();
  script->SerialNumber = serial;
  script->IsInverted = inverted;
  return ring;
}

SceneObject* BuildHurdle(Transform* parent, const std::string& name, glm::vec3 at) {
  SceneObject* hurdle = Solid(name, ProceduralMesh::Box({1.2f, 1.0f, 1.2f}, 0.05f), Color::Rgb(230, 80, 30),
                              at + glm::vec3(0, 0.5f, 0), parent);
  hurdle->AddComponent<BoxCollider>()->size = {1.2f, 1.0f, 1.2f};
  hurdle->AddComponent<HurdlesCollisionScript>();
  return hurdle;
}

// The parking finish: a yellow bay with its sign, the finish zone and the bay's direction check.
SceneObject* BuildParking(Transform* parent, glm::vec3 at, float yaw) {
  SceneObject* bay = SceneObject::Create("Parking");
  bay->transform()->SetParent(parent, false);
  bay->transform()->set_localPosition(at);
  bay->transform()->set_localAngles({0, yaw, 0});
  Solid("BayFloor", ProceduralMesh::Box({6, 0.04f, 12}), Color::Rgb(250, 205, 30), {0, 0.02f, 0}, bay->transform());
  Solid("BayInner", ProceduralMesh::Box({5.2f, 0.05f, 11.2f}), Color::Rgb(60, 64, 70), {0, 0.03f, 0},
        bay->transform());
  SceneObject* sign = Solid("ParkingSign", ProceduralMesh::Box({2.4f, 2.4f, 0.2f}), Color::Rgb(30, 90, 220),
                            {0, 4.2f, 7}, bay->transform());
  sign->tag = kit::kParkingTag;
  AddCaption(sign, "PARKING");
  Solid("SignPost", ProceduralMesh::Box({0.2f, 3.0f, 0.2f}), Color::Rgb(180, 180, 180), {0, 1.5f, 7.15f},
        bay->transform());
  SceneObject* zone = SceneObject::Create("FinishZone");
  zone->transform()->SetParent(bay->transform(), false);
  zone->transform()->set_localPosition({0, 1.5f, 0});
  auto* box = zone->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {5, 3, 9};
  zone->AddComponent<CompleteCollider>();
  SceneObject* check = SceneObject::Create("ReverseCheck");
  check->transform()->SetParent(bay->transform(), false);
  check->transform()->set_localPosition({0, 1.5f, 4});
  auto* front = check->AddComponent<BoxCollider>();
  front->isTrigger = true;
  front->size = {5, 3, 2};
  check->AddComponent<ReverseCheck>();
  return bay;
}

// ---- rotating platform ---------------------------------------------------------------------

constexpr float kPlatformRadius = 3.6f;
constexpr float kPlatformHeight = 0.12f;
constexpr float kSpinSeconds = 4.0f;

// Idle until "Rotate" is set, then one full turn, after which it holds until "Rotate" is cleared
// (the vehicle has left). The turn's last key hands the vehicle back.
std::shared_ptr<AnimatorController> PlatformRide(float yaw) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "PlatformSpin";
  clip->length = kSpinSeconds;
  AnimationTrack& turn = clip->Track("");
  for (int i = 0; i <= 3; ++i)
    turn.localRotation.push_back({kSpinSeconds * static_cast<float>(i) / 3, EulerToQuat({0, yaw + 120.0f * i, 0})});
  clip->Event(kSpinSeconds, kit::kPlayerMakeActive);
  auto ride = std::make_shared<AnimatorController>();
  ride->name = "PlatformRide";
  ride->AddBool(kit::kRotate);
  ride->AddState("Idle", nullptr);
  ride->AddState("Spin", clip);
  ride->AddState("Spun", nullptr);
  ride->AddTransition("Idle", "Spin").When(kit::kRotate, ConditionMode::If);
  ride->AddTransition("Spin", "Spun").AfterExitTime(1);
  ride->AddTransition("Spun", "Idle").When(kit::kRotate, ConditionMode::IfNot);
  return ride;
}

SceneObject* BuildRotatingPlatform(Transform* parent, glm::vec3 at, float yaw) {
  SceneObject* platform = SceneObject::Create("RotatingPlatform");
  platform->transform()->SetParent(parent, false);
  platform->transform()->set_localPosition(at);
  platform->transform()->set_localAngles({0, yaw, 0});
  Transform* p = platform->transform();
  Solid("Disc", ProceduralMesh::Cylinder(kPlatformRadius, kPlatformHeight, 40), Color::Rgb(70, 90, 130),
        {0, kPlatformHeight / 2, 0}, p);
  Solid("Rim", ProceduralMesh::Cylinder(kPlatformRadius + 0.25f, kPlatformHeight * 0.6f, 40), Color::Rgb(250, 205, 30),
        {0, kPlatformHeight * 0.3f, 0}, p);
  Solid("Lane", ProceduralMesh::Box({1.2f, 0.02f, kPlatformRadius * 2 - 0.4f}), Color::Rgb(235, 235, 240),
        {0, kPlatformHeight + 0.01f, 0}, p);
  // The spot to stop on: the ride starts when the vehicle's centre is on it.
  Solid("Centre", ProceduralMesh::Cylinder(RotatingPlatform::kBoardReach + 0.2f, 0.03f, 24), Color::Rgb(250, 205, 30),
        {0, kPlatformHeight + 0.02f, 0}, p);
  auto* floor = platform->AddComponent<BoxCollider>();
  floor->size = {kPlatformRadius * 2, kPlatformHeight, kPlatformRadius * 2};
  floor->center = {0, kPlatformHeight / 2, 0};
  RegisterHazardSounds();
  auto* motor = platform->AddComponent<AudioSource>();
  motor->set_clip(ClipLibrary::Get(kBarrierMotor));
  motor->playOnAwake = false;
  platform->AddComponent<Animator>()->set_controller(PlatformRide(yaw));
  platform->AddComponent<RotatingPlatform>();
  return platform;
}

// ---- stones --------------------------------------------------------------------------------

constexpr float kStoneOffset = 4.6f;  // metres from the line between two rings to a stone's centre

// Boulders staggered across the line between two rings: hitting one costs a life.
SceneObject* BuildStones(Transform* parent, int level, const std::vector<glm::vec3>& spots) {
  SceneObject* stones = SceneObject::Create("Stones" + std::to_string(level));
  stones->transform()->SetParent(parent, false);
  for (size_t i = 0; i < spots.size(); ++i) {
    const float r = 0.9f + 0.15f * static_cast<float>((level + i) % 3);
    SceneObject* stone = Solid("Stone" + std::to_string(i), ProceduralMesh::Sphere(r, 12, 8), Color::Rgb(128, 118, 104),
                               spots[i] + glm::vec3(0, r * 0.8f, 0), stones->transform());
    stone->AddComponent<BoxCollider>()->size = glm::vec3(r * 1.6f);
    stone->AddComponent<HurdlesCollisionScript>();
  }
  stones->SetActive(false);
  return stones;
}

SceneObject* Zone(Transform* parent, const std::string& name, glm::vec3 at, float yaw, glm::vec3 size) {
  SceneObject* zone = SceneObject::Create(name);
  zone->transform()->SetParent(parent, false);
  zone->transform()->set_localPosition(at + glm::vec3(0, size.y / 2, 0));
  zone->transform()->set_localAngles({0, yaw, 0});
  auto* box = zone->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  return zone;
}

// ---- fatal zones, the start banner and the finish celebration ---------------------------------

constexpr float kPondOffset = 11.0f;
constexpr int kDimLevel = 10;  // metres from the line between two rings to a pond's centre

// A dark pond whose trigger ends the run of a vehicle that drives into it.
void BuildPond(Transform* parent, const std::string& name, glm::vec3 at, float yaw) {
  SceneObject* pond = Solid(name, ProceduralMesh::Box({7, 0.04f, 12}), Color::Rgb(30, 60, 120), at + glm::vec3(0, 0.02f, 0),
                            parent);
  pond->transform()->set_localAngles({0, yaw, 0});
  SceneObject* zone = Zone(pond->transform(), "Water", {0, 0, 0}, 0, {7, 1.2f, 12});
  zone->tag = kit::kGameOverTag;
}

// A red barrel: touching it takes every life at once.
void BuildFatalBarrel(Transform* parent, glm::vec3 at) {
  SceneObject* barrel = Solid("FatalBarrel", ProceduralMesh::Cylinder(0.7f, 1.6f, 16), Color::Rgb(210, 30, 30),
                              at + glm::vec3(0, 0.8f, 0), parent);
  Solid("Band", ProceduralMesh::Cylinder(0.72f, 0.25f, 16), Color::Rgb(250, 205, 30), {0, 0.3f, 0}, barrel->transform());
  barrel->AddComponent<BoxCollider>()->size = {1.4f, 1.6f, 1.4f};
  barrel->AddComponent<over>();
}

// A banner over the start that goes once the vehicle has passed under it.
void BuildStartBanner(Transform* parent, glm::vec3 at, float yaw) {
  SceneObject* banner = SceneObject::Create("StartBanner");
  banner->transform()->SetParent(parent, false);
  banner->transform()->set_localPosition(at);
  banner->transform()->set_localAngles({0, yaw, 0});
  Transform* b = banner->transform();
  for (float x : {-5.5f, 5.5f}) Solid("Post", ProceduralMesh::Box({0.3f, 5, 0.3f}), Color::Rgb(230, 230, 235), {x, 2.5f, 0}, b);
  Solid("Cloth", ProceduralMesh::Box({11.3f, 1.0f, 0.1f}), Color::Rgb(30, 136, 229), {0, 4.6f, 0}, b);
  auto* zone = banner->AddComponent<BoxCollider>();
  zone->isTrigger = true;
  zone->size = {10, 4, 1};
  zone->center = {0, 2, 0};
  banner->AddComponent<DisableRing>();
}

// Flags and a gold arch over the bay, shown by the finish trigger on the levels that have one.
SceneObject* BuildCelebration(Transform* parent, int level, glm::vec3 at, float yaw) {
  SceneObject* party = SceneObject::Create("Ending" + std::to_string(level));
  party->transform()->SetParent(parent, false);
  party->transform()->set_localPosition(at);
  party->transform()->set_localAngles({0, yaw, 0});
  Transform* p = party->transform();
  Solid("Arch", ProceduralMesh::Box({9, 0.5f, 0.5f}), Color::Rgb(255, 200, 40), {0, 6, 0}, p);
  const Color flags[] = {Color::Rgb(222, 55, 48), Color::Rgb(67, 176, 71), Color::Rgb(30, 136, 229), Color::Rgb(255, 145, 0)};
  for (int i = 0; i < 8; ++i) {
    const float x = -4.2f + i * 1.2f;
    Solid("Flag" + std::to_string(i), ProceduralMesh::Box({0.7f, 0.9f, 0.05f}), flags[i % 4], {x, 5.3f, 0}, p);
  }
  for (float x : {-4.5f, 4.5f}) Solid("Pillar", ProceduralMesh::Box({0.4f, 6, 0.4f}), Color::Rgb(255, 200, 40), {x, 3, 0}, p);
  party->SetActive(false);
  return party;
}

// ---- traffic ---------------------------------------------------------------------------------

Template TrafficTemplate(int variant, Ref<SceneObject> chain, std::vector<glm::vec3> points) {
  return {"KitTraffic" + std::to_string(variant), [variant, chain, points] {
            SceneObject* holder = SceneObject::Create("TrafficHolder");
            SceneObject* car = BuildTrafficCar(holder, variant, points, 0);
            car->transform()->SetParent(nullptr, false);
            Destroy(holder);
            car->GetComponent<WayPointFollower>()->waypointRoot = chain;
            return car;
          }};
}

}  // namespace

bool HasRotatingPlatform(int level) { return level >= 3 && level % 2 == 1; }
bool HasStones(int level) { return level != 1 && level != 6 && level != 8; }
bool HasFatalZones(int level) { return level >= 8; }
bool HasEnding(int level) { return level == 1 || level == 2 || level == 5 || level == 6; }

// Level n: a course of 4 + n rings weaving left and right (wider and faster with the level),
// every third ring numbered from the far end, hurdles between rings from level 2, a stone
// trigger after the first ring that shows the level's stone set, a rotating platform between
// the third and fourth rings of the odd levels from 3, a rolling stone from level 4,
// checkpoints at the start and every fourth ring, and the parking bay after the last ring.
CourseLevel BuildCourseLevel(int level, SceneObject* canvas) {
  CourseLevel out;
  SceneObject* root = SceneObject::Create("Level" + std::to_string(level));
  out.root = root;
  Transform* r = root->transform();
  const int rings = 4 + level;
  const float amplitude = level == 1 ? 0.0f : 4.0f + level * 1.5f;
  const float phase = 0.5f + 0.07f * level;
  auto pointAt = [&](float k) { return glm::vec3(amplitude * std::sin(k * phase), 0, 40 + k * kRingSpacing); };
  auto yawAt = [&](float k) {
    const glm::vec3 d = pointAt(k + 0.05f) - pointAt(k - 0.05f);
    return glm::degrees(std::atan2(d.x, d.z));
  };
  auto checkpoint = [&](const std::string& name, float k) {
    SceneObject* point = Zone(r, name, pointAt(k), yawAt(k), {8, 3, 2});
    auto* check = point->AddComponent<CheckPoint>();
    check->MainCanvas = canvas;
    SceneObject* look = SceneObject::Create("LookAt");
    look->transform()->SetParent(point->transform(), false);
    look->transform()->set_localPosition({0, 0, 20});
    check->LookAt1 = check->LookAt2 = look->transform();
  };
  // Just after the start, so that the save-me reset is there from the first metres.
  checkpoint("CheckPointStart", -0.8f);
  for (int k = 0; k < rings; ++k) {
    const int serial = k + 1;
    const bool inverted = level > 1 && serial % 3 == 0;
    // An inverted ring is authored with its number counted from the far end.
    BuildRing(r, inverted ? rings - serial + 1 : serial, inverted, pointAt(static_cast<float>(k)), yawAt(static_cast<float>(k)));
    if (level >= 2 && k + 1 < rings && k % 2 == 1) {
      const glm::vec3 mid = pointAt(k + 0.5f);
      BuildHurdle(r, "Hurdle" + std::to_string(k) + "L", mid + glm::vec3(-5.5f, 0, 0));
      BuildHurdle(r, "Hurdle" + std::to_string(k) + "R", mid + glm::vec3(5.5f, 0, 0));
    }
    if (k % 4 == 3) checkpoint("CheckPoint" + std::to_string(k), static_cast<float>(k));
  }
  out.rocks = Zone(r, "StoneTrigger", pointAt(0.5f), yawAt(0.5f), {40, 4, 2})->AddComponent<EnableRocks>();
  if (HasStones(level)) {
    // Staggered either side of the straight line from the second ring to the third, leaving a
    // lane a truck can weave through.
    const glm::vec3 from = pointAt(1), to = pointAt(2);
    const glm::vec3 across = glm::normalize(glm::cross(to - from, glm::vec3(0, 1, 0)));
    auto beside = [&](float t, float side) { return from + (to - from) * t + across * (side * kStoneOffset); };
    out.stones = BuildStones(r, level, {beside(0.3f, 1), beside(0.55f, -1), beside(0.75f, 1)});
  }
  if (HasRotatingPlatform(level)) BuildRotatingPlatform(r, pointAt(2.5f), yawAt(2.5f));
  if (level >= 4) {
    // A rock held above the course beside the ring before last; it ends the run if it lands on
    // the vehicle's path while the vehicle is there.
    SceneObject* rock = Solid("RollingStone", ProceduralMesh::Sphere(1.6f), Color::Rgb(120, 110, 100),
                              pointAt(rings - 1.5f) + glm::vec3(amplitude + 14, 1.6f, 0), r);
    auto* zone = rock->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    zone->size = {3.2f, 3.2f, 3.2f};
    rock->AddComponent<RollingSTone>()->MainCanvas = canvas ? canvas->GetComponent<CanvasController>() : nullptr;
  }
  if (HasFatalZones(level)) {
    // Ponds either side of the line between the fifth and sixth rings, a barrel beside the seventh.
    const glm::vec3 from = pointAt(4), to = pointAt(5);
    const glm::vec3 across = glm::normalize(glm::cross(to - from, glm::vec3(0, 1, 0)));
    const float yaw = glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
    BuildPond(r, "PondL", (from + to) * 0.5f - across * kPondOffset, yaw);
    BuildPond(r, "PondR", (from + to) * 0.5f + across * kPondOffset, yaw);
    BuildFatalBarrel(r, pointAt(6) + across * 7.5f);
  }
  BuildStartBanner(r, pointAt(-0.5f), yawAt(-0.5f));
  const glm::vec3 bay = pointAt(static_cast<float>(rings)) + glm::vec3(0, 0, 6);
  const float bayYaw = yawAt(static_cast<float>(rings));
  BuildParking(r, bay, bayYaw);
  // The finish trigger across the bay's mouth; the celebration stands over the bay.
  const glm::vec3 mouth = pointAt(rings - 0.25f);
  out.ending = Zone(r, "EndingTrigger", mouth, yawAt(rings - 0.25f), {16, 4, 2})->AddComponent<Ending>();
  if (HasEnding(level)) out.celebration = BuildCelebration(r, level, bay, bayYaw);
  // The last level runs in a dimmer light, with fog.
  if (level == kDimLevel) root->AddComponent<GameAppearanceOveride>();
  root->SetActive(false);
  return out;
}

void WireLevelTriggers(const std::vector<CourseLevel>& levels) {
  auto at = [&](int level) -> const CourseLevel* {
    return level >= 1 && level <= static_cast<int>(levels.size()) ? &levels[static_cast<size_t>(level - 1)] : nullptr;
  };
  auto set = [&](int level) -> SceneObject* { return at(level) ? at(level)->stones : nullptr; };
  auto party = [&](int level) -> SceneObject* { return at(level) ? at(level)->celebration : nullptr; };
  for (const CourseLevel& l : levels) {
    if (l.ending) {
      l.ending->Ending1 = party(1);
      l.ending->Ending2 = party(2);
      l.ending->Ending5 = party(5);
      l.ending->Ending6 = party(6);
    }
    if (!l.rocks) continue;
    l.rocks->Stones2 = set(2);
    l.rocks->Stones3 = set(3);
    l.rocks->Stones4 = set(4);
    l.rocks->Stones5 = set(5);
    l.rocks->Stones7 = set(7);
    l.rocks->Stones9 = set(9);
    l.rocks->Stones10 = set(10);
  }
}

SceneObject* BuildRoadLoop(const std::string& name, const std::vector<glm::vec3>& points, int firstVariant,
                          const std::vector<int>& onlyOnLevels) {
  SceneObject* road = SceneObject::Create(name);
  // Before the spawner, so that the road is gone before its first vehicle is placed.
  if (!onlyOnLevels.empty()) road->AddComponent<ActiveOnSpecificLevels>()->SpecificLevels = onlyOnLevels;
  SceneObject* chain = BuildWaypointRoot(road, "WayPoints", points);
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::vec3 a = points[i], b = points[(i + 1) % points.size()];
    const glm::vec3 d = b - a;
    SceneObject* strip = Solid("Road" + std::to_string(i), ProceduralMesh::Box({5.0f, 0.02f, glm::length(d) + 5.0f}),
                               Color::Rgb(58, 60, 66), (a + b) * 0.5f + glm::vec3(0, 0.012f, 0), road->transform());
    strip->transform()->set_localAngles({0, glm::degrees(std::atan2(d.x, d.z)), 0});
  }
  SceneObject* manager = SceneObject::Create("CarsManager");
  manager->transform()->SetParent(road->transform(), false);
  SceneObject* spawn = SceneObject::Create("SpawnPoint");
  spawn->transform()->SetParent(manager->transform(), false);
  spawn->transform()->set_position(points[0] + glm::vec3(0, 0.15f, 0));
  spawn->transform()->LookAt(points[1] + glm::vec3(0, 0.15f, 0));
  auto* cars = manager->AddComponent<CarsManager>();
  for (int i = 0; i < 3; ++i) cars->Cars.push_back(TrafficTemplate(firstVariant + i, chain, points));
  return road;
}

SceneObject* BuildTrafficCrossing() {
  constexpr float kZ = 40 + 2.5f * kRingSpacing;  // between the third and fourth rings
  constexpr float kHalf = 120, kLane = 2.5f, kStep = 20;
  std::vector<glm::vec3> points;
  for (float x = -kHalf; x <= kHalf; x += kStep) points.push_back({x, 0, kZ - kLane});
  for (float x = kHalf; x >= -kHalf; x -= kStep) points.push_back({x, 0, kZ + kLane});
  return BuildRoadLoop("TrafficCrossing", points, 0, kCrossingLevels);
}

}  // namespace fh::content
