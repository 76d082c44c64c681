/*
 * Builds the roadside hazards (falling rocks, a lifting barrier, parked cars with alarms, a crane
 * with a chain) and places them along a level's main road. PlaceHazards looks up the level's entry
 * in the hazard data and passes its arc positions and stop numbers to a Placer. The Placer turns
 * these into points beside the route, rejects unsuitable ones with a log line, and calls the
 * builders. The builders know nothing of the level: they model a prop around its own origin and
 * attach the colliders, sounds and scripts that drive it later.
 */
#include "content/world/Hazards.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "content/levels/RoutePath.h"
#include "content/sound/HazardSounds.h"
#include "content/world/ChunkedMeshes.h"
#include "content/world/MeshBuilder.h"
#include "content/world/RoadNetwork.h"
#include "content/world/RoadVehicles.h"
#include "content/world/TerrainBuilder.h"
#include "content/world/TerrainProfile.h"
#include "content/world/WorldMaterials.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "props/BarrierScript.h"
#include "props/CarAlarmEnable.h"
#include "props/PropTags.h"
#include "props/RockFallingScript.h"
#include "props/RopeRoot.h"

namespace fh::content {
namespace {

// Indexes the list returned by Materials(), so both must keep the same order.
enum Slot { kPaint, kMetal, kGlass, kLamp, kSlotCount };

std::vector<std::shared_ptr<Material>> Materials() {
  return {PropMat(PropMaterial::Paint), PropMat(PropMaterial::Metal), PropMat(PropMaterial::Glass),
          PropMat(PropMaterial::Lamp)};
}

SceneObject* Child(SceneObject* parent, const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
  SceneObject* g = SceneObject::Create(name);
  g->transform()->SetParent(parent->transform(), false);
  g->transform()->set_localPosition(position);
  return g;
}

// Moves the builder's contents into the mesh, so b is spent afterwards; the boom therefore uses a
// second builder. The mesh statistics are not needed here and are dropped.
void Finish(SceneObject* object, MeshBuilder& b, const std::string& name) {
  WorldStats stats;
  EmitMesh(object->transform(), name, std::move(b), Materials(), stats);
}

// Clips are registered before the lookup by name, so a builder can be called on its own without
// any setup of the sounds.
AudioSource* Sound(SceneObject* object, const char* clip, bool loop, bool startEnabled, float volume) {
  RegisterHazardSounds();
  auto* source = object->AddComponent<AudioSource>();
  source->set_clip(ClipLibrary::Get(clip));
  source->set_loop(loop);
  source->set_volume(volume);
  source->playOnAwake = !startEnabled;  // the props that switch their source on want it to play
  source->set_enabled(startEnabled);
  return source;
}

constexpr float kBoomLiftDegrees = 80.0f;
constexpr float kBoomSeconds = 1.6f;
constexpr const char* kBoom = "Boom";

// Makes a clip that turns the part named kBoom between two lift angles. The track finds its target
// by that name, so the child in BuildBarrier has to carry it. The angles are negated because the
// arm runs along -X from its hinge: a turn of -80 degrees about Z brings its far end up.
std::shared_ptr<AnimationClip> BoomClip(const char* name, float from, float to, float seconds) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = seconds;
  // Lifting turns the boom about the road's direction, its far end rising.
  clip->Track(kBoom).localRotation = {{0.0f, EulerToQuat({0, 0, -from})}, {seconds, EulerToQuat({0, 0, -to})}};
  return clip;
}

// One bool drives the boom. Setting it leads from Down or Lower to Lift, clearing it leads from
// Lift to Lower. There is no way back to Down and none is needed, as Lower ends in the same pose
// and can lift again from there.
std::shared_ptr<AnimatorController> BarrierController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Barrier";
  c->AddBool(props::kOpenGate, false);
  c->AddState("Down", BoomClip("Down", 0, 0, 0.1f));
  c->AddState("Lift", BoomClip("Lift", 0, kBoomLiftDegrees, kBoomSeconds));
  c->AddState("Lower", BoomClip("Lower", kBoomLiftDegrees, 0, kBoomSeconds));
  c->AddTransition("Down", "Lift").When(props::kOpenGate, ConditionMode::If);
  c->AddTransition("Lower", "Lift").When(props::kOpenGate, ConditionMode::If);
  c->AddTransition("Lift", "Lower").When(props::kOpenGate, ConditionMode::IfNot);
  return c;
}

// The horizontal direction to the right of a heading in degrees: yaw 0 gives +X and yaw 90 gives
// -Z. Positive lateral offsets in the Placer therefore lie right of the route.
glm::vec3 Right(float yaw) { return {std::cos(glm::radians(yaw)), 0.0f, -std::sin(glm::radians(yaw))}; }

// Sets the position relative to the parent, while the Placer computes points in the level's
// coordinates. The two agree as long as the parent has no offset or turn of its own.
void Put(SceneObject* prop, Transform* parent, glm::vec3 at, float yaw) {
  prop->transform()->SetParent(parent, false);
  prop->transform()->set_localPosition(at);
  prop->transform()->set_localAngles({0.0f, yaw, 0.0f});
}

}  // namespace

// ---- the props ----------------------------------------------------------------------------

SceneObject* BuildFallingRock(const RockSpec& spec, uint32_t seed) {
  SceneObject* rock = SceneObject::Create("FallingRock");
  MeshBuilder b(kSlotCount);
  b.SetColor(Color(0.66f, 0.55f, 0.42f));  // sandstone, lighter than the cliff
  b.Blob(glm::vec3(0.0f), glm::vec3(spec.radius, spec.radius * 0.85f, spec.radius), 1, 0.22f, seed);
  Finish(rock, b, "Stone");
  auto* collider = rock->AddComponent<SphereCollider>();
  // A sphere stands in for the flattened stone, between its half height of 0.85 and its half width
  // of 1 times the radius.
  collider->radius = spec.radius * 0.9f;
  collider->friction = 0.8f;
  collider->set_enabled(false);
  auto* body = rock->AddComponent<Rigidbody>();
  body->mass = spec.mass;
  body->useGravity = false;
  body->angularDrag = 0.4f;
  Sound(rock, kRockRumble, true, false, 0.9f);
  rock->AddComponent<RockFallingScript>()->Distance = spec.distance;
  return rock;
}

// The origin is on the road's centre line with traffic approaching from -Z; housing and booth
// stand on the right, at +X. With a 14 m road the housing is at x = 7.8. The distances before and
// after set how far the trigger zone reaches along the road on either side of the boom.
SceneObject* BuildBarrier(float roadWidth, float before, float after) {
  SceneObject* barrier = SceneObject::Create("Barrier");
  const float postX = roadWidth * 0.5f + 0.8f;
  MeshBuilder b(kSlotCount);
  b.SetColor(Color(0.85f, 0.78f, 0.15f));
  b.BoxOn({postX, 0, 0}, {0.5f, 1.2f, 0.5f});  // the motor housing
  b.SetColor(Color(0.92f, 0.92f, 0.88f));
  b.BoxOn({postX + 2.6f, 0, 0}, {2.4f, 2.6f, 2.2f});  // the guard's booth
  b.SetSlot(kGlass);
  // The pane is on the -Z wall, facing the approaching traffic. The wall ends at z = -1.1, and the
  // pane covers -1.10 to -1.12.
  b.Box({postX + 2.6f, 1.7f, -1.11f}, {1.8f, 0.8f, 0.02f});
  b.SetSlot(kPaint);
  b.SetColor(Color(0.25f, 0.28f, 0.32f));
  b.Box({postX + 2.6f, 2.7f, 0}, {2.8f, 0.2f, 2.6f});
  Finish(barrier, b, "Post");

  // The boom pivots at the housing's top; it closes the inbound lane, so oncoming traffic
  // passes beside it.
  SceneObject* boom = Child(barrier, kBoom, {postX, 1.1f, 0});
  MeshBuilder arm(kSlotCount);
  // Reaches from the housing just past the centre line: for a 14 m road the arm is 8.1 m long and
  // runs from x = 7.8 to -0.3.
  const float length = roadWidth * 0.5f + 1.1f;
  const int stripes = 8;
  for (int i = 0; i < stripes; ++i) {
    arm.SetColor(i % 2 ? Color(0.95f, 0.95f, 0.95f) : Color(0.85f, 0.1f, 0.08f));
    const float seg = length / stripes;
    // Segments are laid out towards -X from the hinge at x = 0, the direction that BoomClip's sign
    // relies on.
    arm.Box({-(i + 0.5f) * seg, 0, 0}, {seg, 0.16f, 0.12f});
  }
  arm.SetSlot(kLamp);
  // The lamp's underside is at 0.08, level with the top of the arm, so it sits on the tip and
  // rises with it.
  arm.Box({-length + 0.15f, 0.12f, 0}, {0.12f, 0.08f, 0.12f});
  Finish(boom, arm, "Arm");

  auto* zone = barrier->AddComponent<BoxCollider>();
  zone->isTrigger = true;
  // Size and centre together span z from -before to +after. With 30 before and 10 after, the box
  // is 40 long and centred at -10. As a trigger it notices vehicles without stopping them.
  zone->size = {roadWidth + 2.0f, 5.0f, before + after};
  zone->center = {0.0f, 2.5f, (after - before) * 0.5f};
  barrier->AddComponent<Animator>()->set_controller(BarrierController());
  auto* motor = Sound(barrier, kBarrierMotor, false, true, 0.8f);
  // The motor's source stays enabled but must be silent when the level loads; it sounds when it is
  // played.
  motor->playOnAwake = false;
  barrier->AddComponent<BarrierScript>();
  return barrier;
}

// Wraps a traffic vehicle in a root of its own, so that the collider, alarm sound and scripts sit
// on the car while the model remains a plain child.
SceneObject* BuildParkedCar(int variant) {
  SceneObject* car = SceneObject::Create("ParkedCar");
  SceneObject* look = BuildTrafficVehicle(variant);
  look->name = "Model";
  look->transform()->SetParent(car->transform(), false);
  auto* body = car->AddComponent<BoxCollider>();
  body->size = {1.9f, 1.5f, 4.4f};
  body->center = {0, 0.8f, 0};
  Sound(car, kCarAlarm, true, false, 0.7f);
  car->AddComponent<CarAlarmEnable>();
  auto* lights = car->AddComponent<AlarmLights>();
  for (const char* lamp : {"IndicatorL", "IndicatorR", "HeadlightL", "HeadlightR"}) {
    // Lamps are looked up by path inside the model. A vehicle lacking one of them simply blinks
    // with those it has.
    if (Transform* t = look->transform()->Find(std::string("Lamps/") + lamp)) lights->lamps.emplace_back(t->sceneObject());
  }
  return car;
}

// The mast stands at the origin and the jib reaches along +Z, so the caller's yaw decides where
// the chain hangs. The chain starts below the trolley near the jib's end, and its links are
// nested, each a child of the one above. With links = 0 there is no hook either, as it is part of
// the last link's mesh.
SceneObject* BuildChainCrane(float reach, int links) {
  constexpr float kMast = 7.5f;
  constexpr float kLink = 0.32f;
  SceneObject* crane = SceneObject::Create("ChainCrane");
  MeshBuilder b(kSlotCount);
  b.SetColor(Color(0.45f, 0.47f, 0.5f));
  b.BoxOn({0, 0, 0}, {1.4f, 0.4f, 1.4f});  // the footing
  b.SetColor(Color(0.95f, 0.62f, 0.08f));
  b.Cylinder({0, 0.4f, 0}, 0.22f, kMast - 0.4f, 12);
  // Spans z from -0.6 to reach, so the jib sticks out a little behind the mast.
  b.Box({0, kMast, reach * 0.5f - 0.3f}, {0.3f, 0.36f, reach + 0.6f});  // the jib
  b.Pipe({0, kMast - 1.6f, 0.1f}, {0, kMast - 0.1f, reach * 0.6f}, 0.06f, 6);  // its brace
  b.SetColor(Color(0.3f, 0.3f, 0.32f));
  b.Box({0, kMast - 0.3f, reach - 0.1f}, {0.5f, 0.3f, 0.5f});  // the trolley
  Finish(crane, b, "Mast");

  SceneObject* chain = Child(crane, "Chain", {0, kMast - 0.5f, reach - 0.1f});
  auto* rope = chain->AddComponent<RopeRoot>();
  rope->RigidbodyMass = 2.0f;
  rope->ColliderRadius = 0.08f;
  SceneObject* above = chain;
  for (int i = 0; i < links; ++i) {
    // Placed one link length below its parent, so the positions add up down the chain: ten links
    // hang 3.2 m.
    SceneObject* link = Child(above, "Link" + std::to_string(i), {0, -kLink, 0});
    // Links alternate a quarter turn, as a chain's do.
    link->transform()->set_localAngles({0, i % 2 ? 90.0f : 0.0f, 0});
    // The link's mesh sits on the link itself: every child of a rope object is a link.
    MeshBuilder m(1);
    m.SetColor(Color(0.55f, 0.55f, 0.58f));
    // The link's origin is at its lower end and the box fills the space up to the parent. The
    // extra 0.06 makes neighbours overlap by 3 cm at each end, which hides gaps when the chain
    // bends.
    m.Box({0, kLink * 0.5f, 0}, {0.05f, kLink + 0.06f, 0.16f});
    if (i == links - 1) {
      m.SetColor(Color(0.85f, 0.7f, 0.1f));
      m.Box({0, -0.15f, 0}, {0.3f, 0.3f, 0.3f});  // the hook block
      m.Pipe({0, -0.3f, 0}, {0, -0.55f, 0.15f}, 0.05f, 6);
    }
    MeshRenderer::AddTo(link, m.TakeMesh("ChainLink"), PropMat(PropMaterial::Metal));
    above = link;
  }
  return crane;
}

// ---- placing them ---------------------------------------------------------------------------

namespace {

constexpr float kClearOfStops = 45.0f;      // metres of road kept free around stops and zones
constexpr float kParkedTurnRadius = 150.0f;  // parked cars only on near-straight road
constexpr float kParkedBeyondEdge = 1.4f;   // centre of a parked car beyond the road edge
constexpr float kBarrierBeforeStop = 35.0f;  // the barrier's boom, back along the road from the stop
constexpr float kCraneBeyondEdge = 5.5f;

class Placer {
 public:
  Placer(const LevelData& level, const RoadNetwork& roads, const TerrainProfile& profile,
         const TerrainBuilder& terrain, Transform* parent)
      : level_(level), roads_(roads), profile_(profile), terrain_(terrain), parent_(parent),
        route_(roads.line(0).points, roads.line(0).closed) {}

  // Hangs the rocks spec.height above the ground on the cliff's side of the road. The seed
  // advances for placed rocks but not for skipped ones, so a newly skipped position changes the
  // shapes of the rocks after it.
  void Rocks(const std::vector<float>& arcs, const RockSpec& spec) {
    uint32_t seed = 1;
    for (float s : arcs) {
      if (!Clear(s, "rock")) continue;
      const float side = profile_.cliffSide();
      const glm::vec3 at = Lateral(s, side * (level_.route.width * 0.5f + spec.beyondEdge));
      const float ground = terrain_.GroundHeight({at.x, at.z});
      Put(BuildFallingRock(spec, seed++), parent_, {at.x, ground + spec.height, at.z}, 0.0f);
    }
  }

  // Parks cars on the right, facing along the route. The variant starts at the level's index and
  // advances with each placed car, so levels begin with different models. On a 14 m road a car's
  // centre is 8.4 m out, which leaves its 1.9 m wide body 0.45 m clear of the edge.
  void ParkedCars(const std::vector<float>& arcs) {
    int variant = level_.index;
    for (float s : arcs) {
      if (!Clear(s, "parked car")) continue;
      if (route_.TurnRadiusAt(s, 12.0f) < kParkedTurnRadius) {
        Skip(s, "parked car", "on a bend");
        continue;
      }
      const glm::vec3 at = Lateral(s, level_.route.width * 0.5f + kParkedBeyondEdge);
      // Tests the car's own position rather than the point on the route, since a side road may
      // pass there.
      if (roads_.OnRoad({at.x, at.z}, 2.0f, roads_.count(), 0)) {
        Skip(s, "parked car", "on a junction");
        continue;
      }
      Put(BuildParkedCar(variant++), parent_, {at.x, terrain_.GroundHeight({at.x, at.z}), at.z}, route_.YawAt(s));
    }
  }

  // Does not go through Clear(): the boom belongs 35 m before its stop, well inside the 45 m that
  // Clear() keeps free. It stands on the route point itself, at the road's height, because its
  // origin is the centre line.
  void BarrierAt(int stop) {
    if (!ValidStop(stop, "barrier")) return;
    const float s = route_.Nearest(level_.stops[static_cast<size_t>(stop)].mark.pos).s - kBarrierBeforeStop;
    const glm::vec3 at = route_.PointAt(s);
    Put(BuildBarrier(level_.route.width), parent_, at, route_.YawAt(s));
  }

  void ChainAt(int stop) {
    if (!ValidStop(stop, "chain crane")) return;
    // 20 m before the stop, so this too has to do without Clear().
    const float s = route_.Nearest(level_.stops[static_cast<size_t>(stop)].mark.pos).s - 20.0f;
    const glm::vec3 at = Lateral(s, level_.route.width * 0.5f + kCraneBeyondEdge);
    // The jib reaches back towards the road.
    Put(BuildChainCrane(), parent_, {at.x, terrain_.GroundHeight({at.x, at.z}), at.z}, route_.YawAt(s) - 90.0f);
  }

 private:
  glm::vec3 Lateral(float s, float offset) const {
    return route_.PointAt(s) + Right(route_.YawAt(s)) * offset;
  }

  // Tells whether a rock or car may stand at s, and logs the reason if not. Distances to stops and
  // zones are compared along the route, not in a straight line: a stop at 500 m rules out
  // positions from just over 455 to just under 545.
  bool Clear(float s, const char* what) {
    if (s > route_.Length()) return Skip(s, what, "beyond the route's end");
    // Any blend above zero counts, so the stretches where a tunnel fades in or out are ruled out
    // too.
    if (profile_.TunnelBlend(0, s) > 0.0f) return Skip(s, what, "in a tunnel");
    for (const StopData& stop : level_.stops)
      if (std::fabs(route_.Nearest(stop.mark.pos).s - s) < kClearOfStops) return Skip(s, what, "at a stop");
    for (const ZoneData& zone : level_.zones)
      if (std::fabs(route_.Nearest(zone.pose.pos).s - s) < kClearOfStops) return Skip(s, what, "at a zone");
    return true;
  }

  // Guards the index into level_.stops. A wrong number is a mistake in the data and is logged as
  // an error, whereas a skipped position is normal and logged as information.
  bool ValidStop(int stop, const char* what) const {
    if (stop >= 0 && stop < static_cast<int>(level_.stops.size())) return true;
    Log::Error("hazards.json: level " + std::to_string(level_.index) + " has no stop " + std::to_string(stop) +
               " for its " + what);
    return false;
  }

  // Returns false in every case, so that Clear() can log and refuse in one statement.
  bool Skip(float s, const char* what, const char* why) const {
    Log::Info("hazards: level " + std::to_string(level_.index) + " " + what + " at " +
              std::to_string(static_cast<int>(s)) + " m skipped: " + why);
    return false;
  }

  const LevelData& level_;
  const RoadNetwork& roads_;
  const TerrainProfile& profile_;
  const TerrainBuilder& terrain_;
  Transform* parent_;
  RoutePath route_;
};

}  // namespace

// Creates the group before looking up the data, so a level without hazards still gets an empty
// "Hazards" object. A negative stop number means that the level has no barrier or crane, and is
// passed over without an error.
void PlaceHazards(const LevelData& level, const RoadNetwork& roads, const TerrainProfile& profile,
                  const TerrainBuilder& terrain, Transform* parent) {
  SceneObject* group = SceneObject::Create("Hazards");
  group->transform()->SetParent(parent, false);
  const HazardData& data = Hazards();
  const LevelHazards* hazards = data.ForLevel(level.index);
  if (!hazards) return;
  Placer placer(level, roads, profile, terrain, group->transform());
  placer.Rocks(hazards->rocks, data.rock);
  placer.ParkedCars(hazards->parkedCars);
  if (hazards->barrierAtStop >= 0) placer.BarrierAt(hazards->barrierAtStop);
  if (hazards->chainAtStop >= 0) placer.ChainAt(hazards->chainAtStop);
}

}  // namespace fh::content
