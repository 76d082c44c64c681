#include "content/gameplay/TrafficContent.h"

// Sections: vehicles - the level's traffic.

#include <glm/geometric.hpp>
#include <map>

#include "content/world/RoadVehicles.h"
#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "platform/core/Core.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleRig.h"
#include "traffic/TrafficNames.h"
#include "traffic/TraficTrigger.h"
#include "traffic/WayPointFollower.h"
#include "traffic/trafficController.h"

namespace fh::content {
namespace {

constexpr float kSetDown = 0.15f;         // metres above the waypoint a vehicle is placed
constexpr float kTrafficAccuracy = 2.5f;  // metres: arrival radius (inside the loop rules' 3 m)
constexpr float kTrafficPace = 11.0f;     // m/s (40 km/h) at full throttle
constexpr float kBodyHeight = 1.5f;       // metres of collider above the wheels
constexpr float kLorryBodyHeight = 2.4f;
constexpr int kLorryVariant = 5;
constexpr int kBusEvery = 7;  // every seventh vehicle of a level is a bus

SceneObject* Group(SceneObject* parent, const std::string& name) {
  SceneObject* group = SceneObject::Create(name);
  group->transform()->SetParent(parent->transform(), false);
  return group;
}

SceneObject* Part(SceneObject* car, const char* path) {
  Transform* t = car->transform()->FindDescendant(path);
  return t ? t->sceneObject() : nullptr;
}

// ---- vehicles -------------------------------------------------------------------------------

// The rig sized from the model's front-left and rear-left wheels, its driven wheels moved onto
// the front axle.
bool IsBus(int variant) { return variant % kBusEvery == kBusEvery - 1; }
bool IsHeavy(int variant) { return IsBus(variant) || variant % kTrafficVariantCount == kLorryVariant; }

void AddRig(SceneObject* car, int variant, WayPointFollower& follower) {
  SceneObject* fl = Part(car, "WheelFL");
  SceneObject* rl = Part(car, "WheelRL");
  const glm::vec3 front = fl ? fl->transform()->localPosition() : glm::vec3(-0.8f, 0.33f, 1.4f);
  const glm::vec3 rear = rl ? rl->transform()->localPosition() : glm::vec3(-0.8f, 0.33f, -1.4f);
  TrafficCarRigSpec spec;
  spec.wheelRadius = front.y;
  spec.track = -2.0f * front.x;
  const float length = front.z - rear.z + 2.0f * (front.y + 0.45f);
  spec.size = {spec.track + 0.24f, IsHeavy(variant) ? kLorryBodyHeight : kBodyHeight, length};
  // A bus is kept light for its size: pushing on at its pace it must not pin a truck it meets.
  spec.mass = IsBus(variant) ? 1600.0f : IsHeavy(variant) ? 3500.0f : 1300.0f;
  follower.rb = AddTrafficCarRig(car, spec);
  // With drag 1 the body settles where the wheels' push per kilogram equals its speed.
  follower.torque = kTrafficPace * spec.mass * spec.wheelRadius / 2.0f / follower.speedOmeter;
  for (const char* name : {"WCL", "WCR"}) {
    SceneObject* wheel = Part(car, name);
    if (!wheel) continue;
    glm::vec3 at = wheel->transform()->localPosition();
    at.z = front.z;
    wheel->transform()->set_localPosition(at);
  }
  follower.WCL = Part(car, "WCL") ? Part(car, "WCL")->GetComponent<WheelCollider>() : nullptr;
  follower.WCR = Part(car, "WCR") ? Part(car, "WCR")->GetComponent<WheelCollider>() : nullptr;
  follower.FWTL = fl;
  follower.BWTL = rl;
  follower.FWTR = Part(car, "WheelFR");
  follower.BWTR = Part(car, "WheelRR");
}

void AddController(SceneObject* holder, std::vector<Ref<SceneObject>> cars) {
  auto* controller = holder->AddComponent<trafficController>();
  controller->Cars = std::move(cars);
  controller->set_enabled(false);
}

// Stop `index` of the level: child `index` of its "Stop" group (child 1).
SceneObject* StopObject(SceneObject* levelObject, int index) {
  Transform* stops = levelObject->transform()->childCount() > 1 ? levelObject->transform()->GetChild(1) : nullptr;
  if (!stops || index < 0 || index >= stops->childCount()) return nullptr;
  return stops->GetChild(index)->sceneObject();
}

}  // namespace

SceneObject* BuildWaypointRoot(SceneObject* parent, const std::string& name, const std::vector<glm::vec3>& points) {
  SceneObject* root = parent ? Group(parent, name) : SceneObject::Create(name);
  for (size_t i = 0; i < points.size(); ++i) {
    SceneObject* point = Group(root, std::to_string(i));
    point->transform()->set_position(points[i]);
  }
  return root;
}

SceneObject* BuildTrafficCar(SceneObject* parent, int variant, const std::vector<glm::vec3>& points, size_t at) {
  SceneObject* car = IsBus(variant) ? BuildBus(variant / kBusEvery) : BuildTrafficVehicle(variant);
  car->name = std::string(traffic::kTrafficCarTag) + std::to_string(variant);
  car->tag = traffic::kTrafficCarTag;
  car->layer = traffic::kTrafficLayer;  // before the rig: its parts take the layer
  car->transform()->SetParent(parent->transform(), false);
  auto* follower = car->AddComponent<WayPointFollower>();
  AddRig(car, variant, *follower);
  follower->accuracy = kTrafficAccuracy;
  if (!points.empty()) {
    at %= points.size();
    const glm::vec3 next = points[(at + 1) % points.size()];
    car->transform()->set_position(points[at] + glm::vec3(0, kSetDown, 0));
    car->transform()->LookAt(glm::vec3(next.x, points[at].y + kSetDown, next.z));
    follower->currentWP = static_cast<int>((at + 1) % points.size());
  }
  car->SetActive(false);
  return car;
}

// ---- the level's traffic ----------------------------------------------------------------------

void BuildLevelTraffic(SceneObject* levelObject, const LevelData& data, SceneObject* group) {
  std::vector<Ref<SceneObject>> cars;
  std::map<int, std::vector<Ref<SceneObject>>> stopCars;  // by stop index
  SceneObject *chains = nullptr, *triggers = nullptr;
  const bool freeMode = data.index == level::kFreeDrivingLevel;
  int variant = data.index;  // each level's cycle of shapes and colours starts at another vehicle
  for (size_t c = 0; c < data.traffic.size(); ++c) {
    const TrafficChain& chain = data.traffic[c];
    if (chain.points.empty() || chain.vehicles <= 0) continue;
    if (freeMode && chain.stop < 0) {
      if (!group) group = Group(levelObject, "Traffic");
      // Level 25: its vehicles stand at waypoints 0, 8, 16, ... and drive FreeModeWayPoint.
      for (int i = 0; i < chain.vehicles; ++i) {
        SceneObject* car = BuildTrafficCar(group, variant++, chain.points,
                                           static_cast<size_t>(i * GameManager::kWaypointsPerTrafficVehicle));
        cars.emplace_back(car);
      }
      break;
    }
    if (!chains) chains = Group(levelObject, "WayPoints");
    SceneObject* root = BuildWaypointRoot(chains, "Chain" + std::to_string(c), chain.points);
    if (chain.trigger) {
      if (!triggers) triggers = Group(levelObject, "TrafficTriggers");
      SceneObject* spot = Group(triggers, "Trigger" + std::to_string(c));
      spot->transform()->set_position(chain.trigger->pos);
      auto* trigger = spot->AddComponent<TraficTrigger>();
      trigger->TriggerDistance = static_cast<int>(chain.trigger->TriggerDistance);
      SceneObject* car = BuildTrafficCar(spot, variant++, chain.points, 0);
      car->GetComponent<WayPointFollower>()->waypointRoot = root;
      trigger->TriggerVehicle = car;
      trigger->PathOfVehicle = root;
      continue;
    }
    if (!group) group = Group(levelObject, "Traffic");
    const size_t n = chain.points.size();
    for (int i = 0; i < chain.vehicles; ++i) {
      const size_t at = n * static_cast<size_t>(i) / static_cast<size_t>(chain.vehicles);
      SceneObject* car = BuildTrafficCar(group, variant++, chain.points, at);
      car->GetComponent<WayPointFollower>()->waypointRoot = root;
      (chain.stop >= 0 ? stopCars[chain.stop] : cars).emplace_back(car);
    }
  }
  if (!cars.empty() || !stopCars.empty())
    Physics::IgnoreLayerCollision(traffic::kTrafficLayer, traffic::kTruckBarrierLayer);
  // The level start enables the level's controller on devices with the memory for it; a stop's
  // controller is enabled when its stop becomes current.
  if (!cars.empty()) AddController(levelObject, std::move(cars));
  for (auto& [stop, list] : stopCars) {
    SceneObject* holder = StopObject(levelObject, stop);
    if (holder)
      AddController(holder, std::move(list));
    else
      Log::Error("BuildLevelTraffic: level " + std::to_string(data.index) + " has no stop " + std::to_string(stop) +
                 " for its traffic");
  }
}

}  // namespace fh::content
