// Falling rocks, barriers, car alarms and the course hazards, each in a small physics scene.
#include <algorithm>

#include <gmock/gmock.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"
#include "props/BarrierScript.h"
#include "props/CarAlarmEnable.h"
#include "props/CourseHazards.h"
#include "props/PropTags.h"
#include "props/RockFallingScript.h"

namespace fh::test {
namespace {

class HazardsTest : public PhysicsTest {
 protected:
  // The base SetUp has to run as well, since this override hides it and the physics scene is its
  // work.
  void SetUp() override {
    PhysicsTest::SetUp();
    Prefs::Use(nullptr);
    Log::TakeLines();
  }

  // The player's vehicle: a kinematic body tagged "Player" with two colliders, like the truck's
  // cab and chassis.
  static SceneObject* Player(glm::vec3 pos) {
    SceneObject* truck = SceneObject::Create("Truck");
    truck->tag = props::kPlayerTag;
    truck->transform()->set_position(pos);
    // The parts are 3.5 m long and centred at -2 and 2, so the vehicle reaches 3.75 m each way
    // with a gap of 0.5 m in the middle. Both carry the player tag themselves, so a check on the
    // touching collider's own object finds it.
    for (float z : {-2.0f, 2.0f}) {
      SceneObject* part = SceneObject::Create("Part");
      part->tag = props::kPlayerTag;
      part->transform()->SetParent(truck->transform(), false);
      part->transform()->set_localPosition({0, 1, z});
      part->AddComponent<BoxCollider>()->size = {2, 2, 3.5f};
    }
    // Kinematic, so gravity and contacts don't move it and the tests can place it by setting its
    // position.
    truck->AddComponent<Rigidbody>()->isKinematic = true;
    return truck;
  }

  // Builds a rock at rest: collider and sound are disabled and gravity is off, so any fall or
  // rumble has to come from the script. Distance is in metres, and 0 turns the rock off.
  static RockFallingScript* Rock(glm::vec3 pos, int distance) {
    SceneObject* rock = SceneObject::Create("Rock");
    rock->transform()->set_position(pos);
    auto* collider = rock->AddComponent<SphereCollider>();
    collider->radius = 0.8f;
    collider->set_enabled(false);
    auto* body = rock->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->mass = 150;
    auto* sound = rock->AddComponent<AudioSource>();
    sound->set_enabled(false);
    auto* script = rock->AddComponent<RockFallingScript>();
    script->Distance = distance;
    return script;
  }
};

TEST_F(HazardsTest, ARockFallsOnceThePlayerComesWithinItsDistanceAndNeverAtZero) {
  Ground();
  SceneObject* truck = Player({0, 0, -100});
  RockFallingScript* near = Rock({0, 12, 0}, 40);
  RockFallingScript* never = Rock({6, 12, 0}, 0);
  Advance(1.0);
  EXPECT_FALSE(near->falling());
  EXPECT_NEAR(near->transform()->position().y, 12.0f, 1e-3f) << "no gravity before the vehicle is near";

  // From here the near rock is about 32 m away, inside its 40 m; from z -100 it was over 100 m.
  // The other rock is about 33 m away and stays up because its distance is 0.
  truck->transform()->set_position({0, 0, -30});
  Advance(3.0);
  EXPECT_TRUE(near->falling());
  EXPECT_LT(near->transform()->position().y, 2.0f) << "the rock came down to the ground";
  EXPECT_TRUE(near->GetComponent<AudioSource>()->enabled()) << "the rumble plays while the vehicle is near";
  EXPECT_FALSE(never->falling());
  EXPECT_NEAR(never->transform()->position().y, 12.0f, 1e-3f);

  truck->transform()->set_position({0, 0, -300});
  // The two waits add up to 5.5 s, one check on each side of the 5 s for which the sound goes on
  // after the vehicle has left.
  Advance(4.5);
  EXPECT_TRUE(near->GetComponent<AudioSource>()->enabled()) << "still within 5 s of the vehicle leaving";
  Advance(1.0);
  EXPECT_FALSE(near->GetComponent<AudioSource>()->enabled());
}

TEST_F(HazardsTest, ARockWithoutItsPartsLogsOnceAndStays) {
  SceneObject* rock = SceneObject::Create("Bare rock");
  // With the player at the same spot and a distance of 1000, the rock is in range the whole time.
  // A single line after a second of frames therefore shows that the missing parts aren't reported
  // again every frame.
  rock->AddComponent<RockFallingScript>()->Distance = 1000;
  Player({0, 0, 0});
  Advance(1.0);
  const std::vector<std::string> lines = Log::TakeLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Bare rock") != std::string::npos; }),
            1);
  EXPECT_FALSE(rock->GetComponent<RockFallingScript>()->falling());
}

TEST_F(HazardsTest, TheBarrierOpensOnceForSeveralCollidersAndTheFirstToLeaveClosesIt) {
  SceneObject* barrier = StaticBox("Barrier", {0, 1, 0}, {10, 4, 2}, /*trigger=*/true);
  auto controller = std::make_shared<AnimatorController>();
  // The parameter has to exist in the controller before the script sets it, and it starts out
  // closed.
  controller->AddBool(props::kOpenGate, false);
  auto* animator = barrier->AddComponent<Animator>();
  animator->set_controller(controller);
  barrier->AddComponent<AudioSource>()->playOnAwake = false;
  barrier->AddComponent<BarrierScript>();
  ContactProbe* probe = barrier->AddComponent<ContactProbe>();

  // The truck and its tanker: two bodies of the player's, one behind the other.
  SceneObject* truck = Player({0, 0, -10});
  SceneObject* tanker = Player({0, 0, -20});
  Advance(0.2);
  ASSERT_FALSE(animator->GetBool(props::kOpenGate));
  auto driveTo = [&](float z) {
    truck->transform()->set_position({0, 0, z});
    // Each body is 7.5 m long and the trigger covers z -1 to 1, so a body touches it while its
    // centre is within 4.75 m. With 8.5 m between centres, the tanker enters when the truck is at
    // about 3.75 and the truck leaves at about 4.75, so both are inside for roughly a metre.
    tanker->transform()->set_position({0, 0, z - 8.5f});
    Advance(1.0 / 60.0);
  };
  float z = -10;
  // Moves in steps of 0.25 m, small enough to hit that metre of overlap. The limit of z 20 ends
  // the loop if the second entry doesn't come, and the check below then fails.
  for (; probe->enters < 2 && z < 20; z += 0.25f) driveTo(z);
  EXPECT_EQ(probe->enters, 2) << "both are inside";
  EXPECT_TRUE(animator->GetBool(props::kOpenGate));
  for (; probe->exits == 0 && z < 20; z += 0.25f) driveTo(z);
  EXPECT_EQ(probe->exits, 1) << "the truck left, the tanker is still inside";
  // The gate follows the first exit and doesn't count who is still inside.
  EXPECT_FALSE(animator->GetBool(props::kOpenGate));
}

TEST_F(HazardsTest, TheAlarmSoundsSixSecondsFromTheFirstBumpAndASecondBumpDoesNotRestartIt) {
  Ground();
  SceneObject* car = StaticBox("Parked car", {0, 0.75f, 0}, {2, 1.5f, 4.5f});
  auto* siren = car->AddComponent<AudioSource>();
  siren->set_loop(true);
  siren->set_enabled(false);
  auto* alarm = car->AddComponent<CarAlarmEnable>();
  Advance(0.1);

  // A dynamic "Player" block slides into the car's side, bounces off, and is pushed in again.
  Rigidbody* bumper = DynamicBox("Bumper", {-3, 0.6f, 0}, {1, 1, 1}, 500);
  bumper->sceneObject()->tag = props::kPlayerTag;
  bumper->set_velocity({4, 0, 0});
  Advance(1.0);
  ASSERT_TRUE(alarm->AlarmEnabled) << "the bump set the alarm off";
  EXPECT_TRUE(siren->enabled());
  bumper->transform()->set_position({-3, 0.6f, 0});
  bumper->set_velocity({4, 0, 0});
  Advance(3.0);
  EXPECT_TRUE(alarm->AlarmEnabled);
  // Ends 6.5 s after the first push. The first bump came at about 0.4 s, so its six seconds are
  // over; the second came at about 1.4 s and would keep the alarm on until about 7.4 s if it
  // restarted the time.
  Advance(2.5);
  EXPECT_FALSE(alarm->AlarmEnabled) << "6 s after the first bump, whatever the second";
  EXPECT_FALSE(siren->enabled());
  EXPECT_FLOAT_EQ(alarm->time, 0.0f);
}

TEST_F(HazardsTest, StoneSetsFollowTheStoredCourseLevel) {
  SceneObject* zone = StaticBox("Stones zone", {0, 1, 0}, {10, 4, 4}, true);
  auto* rocks = zone->AddComponent<EnableRocks>();
  // Indexed by course level, so the levels without a stone set stay null. SetFor must return null
  // for 1, 6 and 8 to match.
  SceneObject* sets[11] = {};
  for (int level : {2, 3, 4, 5, 7, 9, 10}) {
    sets[level] = SceneObject::Create("Stones" + std::to_string(level));
    sets[level]->SetActive(false);
  }
  rocks->Stones2 = sets[2], rocks->Stones3 = sets[3], rocks->Stones4 = sets[4], rocks->Stones5 = sets[5];
  rocks->Stones7 = sets[7], rocks->Stones9 = sets[9], rocks->Stones10 = sets[10];
  for (int level = 1; level <= 10; ++level) {
    EXPECT_EQ(rocks->SetFor(level), sets[level]) << "course level " << level;
  }
  Prefs::SetInt(keys::level, 6);
  SceneObject* truck = Player({0, 0, -20});
  truck->transform()->set_position({0, 0, 0});
  Advance(0.2);
  for (int level : {2, 3, 4, 5, 7, 9, 10}) EXPECT_FALSE(sets[level]->activeSelf()) << "level 6 shows none";
  Prefs::SetInt(keys::level, 7);
  // The level changed while the truck stood in the zone, so it has to leave and come back for a
  // new entry. Without the Advance in between, the two moves would cancel out and the physics
  // would see no exit.
  truck->transform()->set_position({0, 0, -20});
  Advance(0.2);
  truck->transform()->set_position({0, 0, 0});
  Advance(0.2);
  EXPECT_TRUE(sets[7]->activeSelf());
}

TEST_F(HazardsTest, ObjectsStayOnlyOnTheirCourseLevels) {
  struct Case {
    int storedLevel;
    std::vector<int> levels;
    bool isActive;
    bool stays;
  };
  // Level 3 is in the list and the object stays; level 4 isn't and it goes. In the last case
  // IsActive keeps the object although its list is empty.
  for (const Case& c : {Case{3, {2, 3}, false, true}, Case{4, {2, 3}, false, false}, Case{4, {}, true, true}}) {
    Prefs::SetInt(keys::level, c.storedLevel);
    SceneObject* object = SceneObject::Create("Course prop");
    auto* only = object->AddComponent<ActiveOnSpecificLevels>();
    only->SpecificLevels = c.levels;
    only->IsActive = c.isActive;
    Advance(0.05);
    EXPECT_EQ(object->activeSelf(), c.stays) << "stored level " << c.storedLevel;
  }
}

// A canvas stand-in that binds the game-over operation the course canvas offers.
class CourseCanvas : public Component {
  FH_COMPONENT(CourseCanvas)
 public:
  int gameOvers = 0;
  CourseCanvas() {
    // Bound in the constructor, so the operation can be called by name as soon as the component
    // has been added.
    Bind(props::kOnGameOver, [this] { ++gameOvers; });
  }
};

TEST_F(HazardsTest, TheRollingStoneAndAFallingObjectEndTheRunAndAMissingCanvasOnlyLogs) {
  Ground()->tag = props::kGroundTag;
  // The falling object's script isn't given a canvas below and has to find this one through the
  // object's name; the rolling stone gets it through MainCanvas.
  SceneObject* canvasObject = SceneObject::Create(ObjectFallScript::kCanvasName);
  auto* canvas = canvasObject->AddComponent<CourseCanvas>();

  SceneObject* stone = StaticBox("Rolling stone", {0, 1, 0}, {4, 4, 4}, true);
  stone->AddComponent<RollingSTone>()->MainCanvas = canvas;
  SceneObject* truck = Player({0, 0, -20});
  Advance(0.1);
  truck->transform()->set_position({0, 0, 0});
  Advance(0.1);
  // At least one, not exactly one, as the player enters with two colliders. The count is taken
  // again before the crate falls, so its single hit is measured on its own.
  EXPECT_GE(canvas->gameOvers, 1);

  const int before = canvas->gameOvers;
  Rigidbody* crate = DynamicBox("Falling crate", {20, 5, 0}, {1, 1, 1});
  crate->sceneObject()->AddComponent<ObjectFallScript>();
  Advance(2.0);
  EXPECT_EQ(canvas->gameOvers, before + 1) << "the crate hit the ground once";

  // Stands 50 m to the side, clear of the first stone, and has no MainCanvas. The log is emptied
  // before the truck moves there, so the line found afterwards comes from this hit.
  SceneObject* orphan = StaticBox("Orphan stone", {50, 1, 0}, {4, 4, 4}, true);
  orphan->AddComponent<RollingSTone>();
  Log::TakeLines();
  truck->transform()->set_position({50, 0, 0});
  Advance(0.1);
  const std::vector<std::string> lines = Log::TakeLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Orphan stone") != std::string::npos; }));
}

}  // namespace
}  // namespace fh::test
