// Traffic: a follower driving a chain, the traffic controller on real levels (range, the animal
// scene, neighbours pulled apart, the memory gate, level 25's start waypoints) and a triggered
// vehicle.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "../level/GameplayFixture.h"
#include "content/gameplay/LevelTemplates.h"
#include "content/gameplay/TrafficContent.h"
#include "content/levels/LevelData.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/system/Device.h"
#include "traffic/TraficTrigger.h"
#include "traffic/WayPointFollower.h"
#include "traffic/trafficController.h"

namespace fh::test {
namespace {

class TrafficTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    Device::SetMemoryOverride(4096);
  }
  void TearDown() override {
    Device::SetMemoryOverride(std::nullopt);
    GameplayTest::TearDown();
  }

  // A flat ground and a traffic car standing on point 0 of `points` (it drives the chain once
  // it is activated).
  static WayPointFollower* CarOnChain(const std::vector<glm::vec3>& points) {
    SceneObject* ground = SceneObject::Create("Ground");
    ground->transform()->set_position({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
    SceneObject* root = content::BuildWaypointRoot(nullptr, "Chain", points);
    SceneObject* holder = SceneObject::Create("Traffic");
    SceneObject* car = content::BuildTrafficCar(holder, 0, points, 0);
    auto* follower = car->GetComponent<WayPointFollower>();
    follower->waypointRoot = root;
    follower->currentWP = 0;
    car->SetActive(true);
    return follower;
  }

  static trafficController& Controller() {
    auto* controller = gm().LevelObj->GetComponent<trafficController>();
    EXPECT_NE(controller, nullptr);
    return *controller;
  }
  static float ToTruck(const SceneObject& car) {
    return glm::distance(car.transform()->position(), gm().playerSettings.player->transform()->position());
  }
  static float Horizontal(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(TrafficTest, TenWaypointChainIsDrivenInOrderThenFromItsSecondPoint) {
  std::vector<glm::vec3> points;
  for (int i = 0; i < 10; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 10.0f;
    points.push_back({40.0f * std::sin(a), 0.0f, 40.0f * std::cos(a)});
  }
  WayPointFollower* follower = CarOnChain(points);
  std::vector<int> visited{follower->currentWP};
  const double end = Time::time + 120;
  while (visited.size() < 21 && Time::time < end) {
    Engine::Get().Frame(kFrame);
    if (follower->currentWP != visited.back()) visited.push_back(follower->currentWP);
  }
  const std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2};
  EXPECT_EQ(visited, expected);
  EXPECT_EQ(Prefs::GetInt(keys::TotalWayPoint), 10);
  EXPECT_GT(follower->RunnungSpeed, WayPointFollower::kDragFromSpeed);  // it cruises, its drag holds it
  EXPECT_FLOAT_EQ(follower->rb->drag, 1.0f);
  // The front wheel meshes sit on the driven wheels; the back ones roll with them.
  glm::vec3 at;
  glm::quat turned;
  follower->WCL->GetWorldPose(at, turned);
  EXPECT_LT(glm::distance(follower->FWTL->transform()->position(), at), 0.01f);
  EXPECT_GT(std::abs(glm::dot(follower->FWTL->transform()->rotation(), turned)), 0.9999f);
  EXPECT_GT(std::abs(glm::dot(follower->BWTL->transform()->rotation(), turned)), 0.9999f);
  EXPECT_GT(follower->WCL->motorTorque, 0.0f);
}

TEST_F(TrafficTest, EmptyChainStoresZeroAndNeverMoves) {
  Prefs::SetInt(keys::TotalWayPoint, 7);
  WayPointFollower* follower = CarOnChain({});
  const glm::vec3 start = follower->transform()->position();
  AdvanceGameTime(3);
  EXPECT_FALSE(follower->StartUpdate);
  EXPECT_EQ(Prefs::GetInt(keys::TotalWayPoint), 0);
  EXPECT_LT(Horizontal(follower->transform()->position(), start), 0.01f);
  EXPECT_EQ(follower->WCL->motorTorque, 0.0f);
}

struct MemoryCase {
  int memoryMb;
  bool trafficOn;
};

TEST_F(TrafficTest, LevelTrafficRunsOnlyAboveTwoThousandMegabytes) {
  for (const MemoryCase c : {MemoryCase{2000, false}, MemoryCase{2001, true}}) {
    SCOPED_TRACE(c.memoryMb);
    Device::SetMemoryOverride(c.memoryMb);
    StartLevel(19);
    ASSERT_TRUE(GameManager::instance && gm().levelReady());
    AdvanceGameTime(0.5);
    trafficController& controller = Controller();
    EXPECT_EQ(controller.enabled(), c.trafficOn);
    int active = 0;
    for (const auto& car : controller.Cars) active += car->activeSelf() ? 1 : 0;
    EXPECT_EQ(active > 0, c.trafficOn);
  }
}

TEST_F(TrafficTest, AnimalSceneClearsTheRoadAndTrafficComesBackInRange) {
  StartLevel(0);
  ASSERT_TRUE(GameManager::instance && gm().levelReady());
  Time::timeScale = 1;
  Engine::Get().Frame(kFrame);
  trafficController& controller = Controller();
  ASSERT_GE(controller.Cars.size(), 3u);
  auto expectRange = [&] {
    for (const auto& car : controller.Cars) {
      if (car->GetComponent<WayPointFollower>()->DeactiveCar) continue;
      EXPECT_EQ(car->activeSelf(), ToTruck(*car) < trafficController::kRange) << car->name;
    }
  };
  EXPECT_EQ(controller.distance, trafficController::kRange);
  expectRange();

  gm().AnimalCutSceneStarted = true;
  Engine::Get().Frame(kFrame);
  EXPECT_EQ(controller.distance, 0);
  for (const auto& car : controller.Cars) EXPECT_FALSE(car->activeSelf()) << car->name;

  gm().AnimalCutSceneStarted = false;
  Engine::Get().Frame(kFrame);
  EXPECT_EQ(controller.distance, trafficController::kRange);
  expectRange();
}

struct PullApartCase {
  int levelIndex;
  bool moved;
};

TEST_F(TrafficTest, InnerVehicleTouchingANeighbourJumpsAheadExceptOnLevelFive) {
  for (const PullApartCase c : {PullApartCase{19, true}, PullApartCase{5, false}}) {
    SCOPED_TRACE(c.levelIndex);
    StartLevel(19);  // six vehicles on one chain
    ASSERT_TRUE(GameManager::instance && gm().levelReady());
    gm().currentLevel = c.levelIndex;
    trafficController& controller = Controller();
    ASSERT_GE(controller.Cars.size(), 3u);
    controller.set_enabled(false);
    SceneObject* inner = controller.Cars[1].get();
    auto* follower = inner->GetComponent<WayPointFollower>();
    inner->SetActive(true);
    Engine::Get().Frame(kFrame);  // its chain is built when it first drives
    for (const auto& car : controller.Cars) car->SetActive(false);
    ASSERT_GT(follower->waypoints.size(), static_cast<size_t>(follower->currentWP + 2));
    inner->transform()->set_position(controller.Cars[2]->transform()->position() + glm::vec3(0.3f, 0, 0));
    const int before = follower->currentWP;
    const glm::vec3 target = follower->waypoints[static_cast<size_t>(before + 2)]->transform()->position();
    const glm::vec3 placedAt = inner->transform()->position();
    Log::TakeLines();
    controller.OnFrame();
    const std::vector<std::string> lines = Log::TakeLines();
    const bool logged = std::find(lines.begin(), lines.end(), "Position updated") != lines.end();
    EXPECT_EQ(logged, c.moved);
    EXPECT_EQ(follower->currentWP, c.moved ? before + 3 : before);
    EXPECT_LT(glm::distance(inner->transform()->position(), c.moved ? target : placedAt), 0.01f);
  }
}

TEST_F(TrafficTest, FreeDrivingTrafficStartsEightWaypointsApart) {
  StartLevel(25);
  ASSERT_TRUE(GameManager::instance && gm().levelReady());
  Engine::Get().Frame(kFrame);  // the vehicles switched on start driving
  SceneObject* group = gm().LevelObj->transform()->GetChild(3)->sceneObject();
  ASSERT_GE(group->transform()->childCount(), 2);
  for (int i = 0; i < group->transform()->childCount(); ++i) {
    SCOPED_TRACE(i);
    SceneObject* car = group->transform()->GetChild(i)->sceneObject();
    const auto* follower = car->GetComponent<WayPointFollower>();
    ASSERT_NE(follower, nullptr);
    // A vehicle switched on at once has already reached its first waypoint.
    EXPECT_GE(follower->currentWP, 8 * i);
    EXPECT_LE(follower->currentWP, 8 * i + 1);
    if (car->activeSelf()) {
      EXPECT_EQ(follower->waypointRoot.get(), gm().FreeModeWayPoint.get());
    }
  }
}

struct TriggerCase {
  float beyond;  // metres past TriggerDistance
  bool shown;
};

TEST_F(TrafficTest, TriggeredVehicleShowsNearItsSpotAndHidesTwentyMetresFurther) {
  StartLevel(3);
  ASSERT_TRUE(GameManager::instance && gm().levelReady());
  auto* trigger = FindFirst<TraficTrigger>(true);
  ASSERT_NE(trigger, nullptr);
  SceneObject* truck = gm().playerSettings.player.get();
  truck->GetComponent<Rigidbody>()->isKinematic = true;
  const glm::vec3 spot = trigger->transform()->position();
  const TriggerCase walk[] = {{50, false}, {-0.5f, true}, {15, true}, {21, false}, {15, false}, {-5, true}};
  for (const TriggerCase& c : walk) {
    SCOPED_TRACE(c.beyond);
    truck->transform()->set_position(spot + glm::vec3(static_cast<float>(trigger->TriggerDistance) + c.beyond, 2, 0));
    AdvanceGameTime(0.1);
    EXPECT_EQ(trigger->TriggerVehicle->activeSelf(), c.shown);
    EXPECT_EQ(trigger->PathOfVehicle->activeSelf(), c.shown);
  }
}

}  // namespace
}  // namespace fh::test

namespace fh::test {
namespace {

// A chain that belongs to a stop is driven by that stop's controller, switched on with the stop.
TEST_F(TrafficTest, StopTrafficHasItsOwnControllerOnTheStop) {
  content::LevelLoad load = content::LoadLevelData(19);
  ASSERT_TRUE(load);
  content::LevelData data = *load.level;
  ASSERT_FALSE(data.traffic.empty());
  data.traffic[0].stop = 1;
  SceneObject* level = content::BuildLevel(data);
  EXPECT_EQ(level->GetComponent<trafficController>(), nullptr);
  SceneObject* stop = level->transform()->GetChild(1)->GetChild(1)->sceneObject();
  auto* controller = stop->GetComponent<trafficController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_FALSE(controller->enabled());
  EXPECT_EQ(static_cast<int>(controller->Cars.size()), data.traffic[0].vehicles);
}

}  // namespace
}  // namespace fh::test
