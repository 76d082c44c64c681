// The tanker pickup on the real gameplay scene: the City levels' fixed spots reached through the
// "AttachTanker" stop, the free map's pickup reached by driving the truck's fifth wheel into the
// pickup zone, and what the truck and trailer are left as once the pickup is over.
#include <cmath>

#include "../level/GameplayFixture.h"
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "level/Objective_panel.h"
#include "level/SceneLookup.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/OnScreenInput.h"
#include "truck/DriveButtons.h"
#include "truck/MovingArrows.h"
#include "truck/TruckInteractionPoints.h"
#include "truck/TruckTankerPickup.h"

namespace fh::test {
namespace {

class TankerPickupTest : public GameplayTest {
 protected:
  static constexpr double kBuildLimit = 30.0;  // real seconds: a City level's first build is slow
  // Starts the level and closes its objective screen, as the player does before driving.
  void Begin(int level) {
    StartLevel(level, kBuildLimit);
    ASSERT_TRUE(GameManager::instance && gm().levelReady());
    ASSERT_NE(TruckInteractionPoints::instance, nullptr);
    Objective_panel* objective = gm().UI_Panels.classicObjective->GetComponent<Objective_panel>();
    ASSERT_NE(objective, nullptr);
    objective->IsObjectiveDone();
    Engine::Get().Frame(kFrame);
    pickup_ = FindFirst<TruckTankerPickup>();
    ASSERT_NE(pickup_, nullptr);
    ASSERT_TRUE(pickup_->sceneObject()->activeInHierarchy());
    Log::TakeLines();
  }
  static TruckInteractionPoints& points() { return *TruckInteractionPoints::instance; }
  static SceneObject* Truck() { return gm().playerSettings.player.get(); }
  static SceneObject* Trailer() { return gm().playerSettings.playerTanker.get(); }
  static bool Kinematic(const SceneObject* object) {
    const Rigidbody* body = object ? object->GetComponent<Rigidbody>() : nullptr;
    return body && body->isKinematic;
  }
  static bool BlackScreen() { return gm().UI_Panels.blackScreen->activeSelf(); }
  static float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

  // Free, hitched and parked: both bodies simulated, the trailer shown on the truck's hitch, and
  // nothing moves them over 10 s of game time without input.
  void ExpectFreeHitchedAndStill() {
    EXPECT_TRUE(Truck()->activeInHierarchy());
    EXPECT_TRUE(Trailer()->activeInHierarchy());
    EXPECT_FALSE(Kinematic(Truck()));
    EXPECT_FALSE(Kinematic(Trailer()));
    const Joint* hitch = Trailer()->GetComponent<Joint>();
    ASSERT_NE(hitch, nullptr);
    EXPECT_EQ(hitch->connectedBody.get(), Truck()->GetComponent<Rigidbody>());
    EXPECT_FALSE(BlackScreen());
    EXPECT_FALSE(gm().collision);
    const glm::vec3 truckAt = Truck()->transform()->position();
    const float gap = glm::distance(truckAt, Trailer()->transform()->position());
    AdvanceGameTime(10.0);
    EXPECT_LT(Flat(Truck()->transform()->position(), truckAt), 0.3f);
    EXPECT_NEAR(glm::distance(Truck()->transform()->position(), Trailer()->transform()->position()), gap, 0.2f);
    EXPECT_FALSE(Kinematic(Truck()));
    EXPECT_FALSE(BlackScreen());
  }

  // The guidance arrows show and their texture runs with the game's time.
  void ExpectArrowsScrolling() {
    ASSERT_TRUE(pickup_->levelArrows);
    EXPECT_TRUE(pickup_->levelArrows->activeInHierarchy());
    const MovingArrows* arrows = pickup_->levelArrows->GetComponent<MovingArrows>();
    ASSERT_TRUE(arrows && arrows->arrowScrollMaterial);
    const glm::vec2 offset = arrows->arrowScrollMaterial->GetTextureOffset("_MainTex");
    EXPECT_NEAR(offset.y, static_cast<float>(Time::fixedTime) * arrows->scrollSpeedY, 1e-3f);
    EXPECT_NE(offset.y, 0.0f);
  }

  TruckTankerPickup* pickup_ = nullptr;
};

struct SpotCase {
  int level;
  glm::vec3 spot;
  float yawDegrees;  // about +Y; 0 faces +Z, positive turns towards +X
};

const SpotCase kSpots[] = {
    {15, TruckTankerPickup::kLevel15Spot, 0.0f},
    {18, TruckTankerPickup::kLevel18Spot, 0.0f},
    {20, TruckTankerPickup::kLevel20Spot, -92.0f},
};

TEST_F(TankerPickupTest, CityPickupPutsTheTruckOnItsSpotWithTheTrailerHitched) {
  for (const SpotCase& c : kSpots) {
    SCOPED_TRACE(c.level);
    Begin(c.level);
    EXPECT_FALSE(gm().TruckTanker->activeSelf());
    EXPECT_EQ(Trailer()->activeSelf(), c.level == 20);  // closing level 20's objective shows it
    // The level's data lays the pickup out round the spot the game puts the truck on.
    SceneObject* mark = level::NamedChild(pickup_->sceneObject(), "TruckPos");
    ASSERT_NE(mark, nullptr);
    EXPECT_LT(glm::distance(mark->transform()->position(), c.spot), 0.01f);
    ASSERT_FALSE(gm().stops.empty());
    SceneObject* stop = gm().stops[0].get();
    ASSERT_EQ(stop->tag, "AttachTanker");
    const int before = gm().stopsCounter;
    points().EnterZone(*stop);
    EXPECT_EQ(gm().stopsCounter, before + 1);
    EXPECT_FALSE(Truck()->activeSelf());
    AdvanceGameTime(0.25);
    EXPECT_TRUE(BlackScreen());

    AdvanceGameTime(3.0);
    EXPECT_TRUE(pickup_->pickupOver());
    EXPECT_LT(Flat(Truck()->transform()->position(), c.spot), 0.3f);
    const glm::vec3 forward = Truck()->transform()->forward();
    const glm::vec3 expected = glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(forward.x, 0, forward.z)), expected), 0.999f);
    EXPECT_TRUE(gm().stops[1]->activeSelf());
    EXPECT_FALSE(gm().isTimerStop);
    ExpectArrowsScrolling();
    ExpectFreeHitchedAndStill();

    // The trailer garage further on swaps in a trailer that is shown and rides on the hitch.
    SceneObject* garage = SceneObject::Create("Garage");
    garage->tag = "tankergaurage";
    points().EnterZone(*garage);
    AdvanceGameTime(1.2);
    EXPECT_TRUE(Trailer()->activeInHierarchy());
    EXPECT_EQ(Trailer()->transform()->parent(), Truck()->transform());
  }
}

// The copies of the pickup started while it ran must not put the truck back on its spot or hold
// it once the screen is clear: a truck moved on (driven, or set down by a respawn) stays moved,
// and the gas drives it off.
TEST_F(TankerPickupTest, TheTruckIsFreeAsSoonAsTheScreenClears) {
  for (int level : {15, 18, 20}) {
    SCOPED_TRACE(level);
    Begin(level);
    points().EnterZone(*gm().stops[0].get());
    ASSERT_TRUE(RunUntil([] { return BlackScreen(); }, 2.0));
    ASSERT_TRUE(RunUntil([] { return !BlackScreen(); }, 4.0));
    const glm::vec3 spot = Truck()->transform()->position();
    const glm::vec3 moved = spot + Truck()->transform()->forward() * 6.0f;
    Truck()->transform()->set_position(moved);
    AdvanceGameTime(1.0);
    EXPECT_LT(Flat(Truck()->transform()->position(), moved), 0.5f);

    OnScreenInput* gas = points().UIButtons->gasButton->GetComponent<OnScreenInput>();
    ASSERT_NE(gas, nullptr);
    gas->pressing = true;
    AdvanceGameTime(5.0);
    gas->pressing = false;
    EXPECT_GT(Flat(Truck()->transform()->position(), moved), 2.0f);
  }
}

// The free map: the fifth wheel reaching the pickup zone starts the pickup; the truck is not
// moved, the screen stays black for 4.75 s and the truck's parked-trailer marker goes away.
TEST_F(TankerPickupTest, OtherLevelsFadeForFourPointSevenFiveSecondsWithoutMovingTheTruck) {
  Begin(25);
  EXPECT_FALSE(Trailer()->activeSelf());
  SceneObject* zone = level::NamedChild(pickup_->sceneObject(), "PickupZone");
  ASSERT_NE(zone, nullptr);
  SceneObject* fifthWheel = level::NamedChild(Truck(), "FifthWheel");
  ASSERT_NE(fifthWheel, nullptr);
  // Put the truck down so that its fifth wheel stands in the zone.
  const glm::vec3 offset = fifthWheel->transform()->position() - Truck()->transform()->position();
  Truck()->transform()->set_position(zone->transform()->position() - offset + glm::vec3(0, 0.3f, 0));
  Truck()->transform()->set_rotation(zone->transform()->rotation());
  const double touchedBy = Time::time + 0.5;
  ASSERT_TRUE(RunUntil([] { return gm().collision; }, 2.0));
  ASSERT_LT(Time::time, touchedBy);
  const double touched = Time::time;
  Engine::Get().Frame(kFrame);
  const glm::vec3 truckAt = Truck()->transform()->position();
  EXPECT_TRUE(BlackScreen());

  AdvanceGameTime(4.7 - (Time::time - touched));
  EXPECT_TRUE(BlackScreen());
  EXPECT_FALSE(Trailer()->activeSelf());
  EXPECT_TRUE(pickup_->levelArrows->activeSelf());
  AdvanceGameTime(0.15);
  EXPECT_TRUE(pickup_->pickupOver());
  EXPECT_FALSE(points().traileroff->activeSelf());
  EXPECT_LT(Flat(Truck()->transform()->position(), truckAt), 0.3f);
  EXPECT_EQ(Truck()->transform()->parent(), nullptr);
  // The later copies of the pickup end with it: the screen stays clear, the trailer shown.
  AdvanceGameTime(5.0);
  EXPECT_FALSE(BlackScreen());
  EXPECT_TRUE(Trailer()->activeSelf());
  EXPECT_FALSE(gm().collision);
}

// Both arrow behaviours scroll "_MainTex" by the time since the game started, -3 per second on
// each axis unless the scene says otherwise.
TEST(MovingArrowsScroll, FollowsTheTimeSinceStart) {
  Engine::Get().Reset();
  for (bool second : {false, true}) {
    SceneObject* object = SceneObject::Create(second ? "Moving_Arrows" : "MovingArrows");
    MovingArrows* arrows = second ? object->AddComponent<Moving_Arrows>() : object->AddComponent<MovingArrows>();
    arrows->arrowScrollMaterial = Material::Create(ShaderKind::Unlit);
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(1.0 / 30.0);
    const glm::vec2 offset = arrows->arrowScrollMaterial->GetTextureOffset("_MainTex");
    EXPECT_NEAR(offset.x, -3.0f * static_cast<float>(Time::fixedTime), 1e-4f);
    EXPECT_NEAR(offset.y, -3.0f * static_cast<float>(Time::fixedTime), 1e-4f);
    EXPECT_GT(Time::fixedTime, 0.9);
  }
  Engine::Get().Reset();
}

}  // namespace
}  // namespace fh::test
