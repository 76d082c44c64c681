// Checkpoints and respawn on the real gameplay scene: the respawn groups the level builder lays
// along each stop's road, their arming by the drive panel, the respawn button, and the upright
// reset with its real-time lock.
#include <string>

#include <glm/geometric.hpp>

#include "GameplayFixture.h"
#include "content/levels/LevelData.h"
#include "content/levels/RoutePath.h"
#include "level/CheckpointContainer.h"
#include "level/ResetPlayer.h"
#include "level/Restart.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "truck/DriveButtons.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

// Begin starts a level and returns the drive panel whose respawn object the tests follow. Touch
// and PushOffRoad place the truck directly instead of driving it, and ExpectAt compares its pose
// with a trigger's. All of them reach the truck through gm(), so a level has to be running first.
class RespawnTest : public GameplayTest {
 protected:
  DriveButtons& Begin(int level) {
    StartLevel(level);
    EXPECT_TRUE(GameManager::instance && gm().levelReady());
    Time::timeScale = 1;
    gm().UI_Elements.HUD->SetActive(true);  // as when the objective screen closes
    AdvanceGameTime(DriveButtons::kRespawnArmDelay + 0.2);  // the drive panel arms the first group
    EXPECT_NE(DriveButtons::instance, nullptr);
    return *DriveButtons::instance;
  }
  static SceneObject* Truck() { return gm().playerSettings.player.get(); }
  // Null when the panel has no respawn object, as in the race level, or when that object carries
  // no CheckpointContainer, so callers assert the result before using it.
  static CheckpointContainer* Group(const DriveButtons& panel) {
    return panel.respawn ? panel.respawn->GetComponent<CheckpointContainer>() : nullptr;
  }
  static Transform* Trigger(CheckpointContainer& group, int index) {
    return group.transform()->GetChild(index);
  }
  // Drives the truck through a trigger the way the physics sees it: put there, a few steps.
  static void Touch(Transform* trigger) {
    Truck()->transform()->set_position(trigger->position());
    Truck()->transform()->set_rotation(trigger->rotation());
    for (int i = 0; i < 4; ++i) Engine::Get().Frame(kFrame);
  }
  // Somewhere off the road, turned across it.
  static void PushOffRoad() {
    // The truck moves about 72 units (60 along x, 40 along z) and turns to a yaw of 137. Touch
    // leaves it exactly on a trigger, so without this step ExpectAt could pass although the
    // respawn had moved nothing.
    Truck()->transform()->set_position(Truck()->transform()->position() + glm::vec3(60, 0, 40));
    Truck()->transform()->set_angles({0, 137, 0});
    Engine::Get().Frame(kFrame);
  }
  static void ExpectAt(Transform* trigger) {
    EXPECT_LT(glm::distance(Truck()->transform()->position(), trigger->position()), 0.5f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // of 0.999 allows a difference of about 5 degrees.
    EXPECT_GT(std::abs(glm::dot(Truck()->transform()->rotation(), trigger->rotation())), 0.999f);
  }
};

TEST_F(RespawnTest, EveryStopOfMountainAndCityLevelsHasTriggersAlongItsRoad) {
  for (int level = 0; level <= 24; ++level) {
    StartLevel(level);
    ASSERT_TRUE(GameManager::instance) << level;
    // The road is rebuilt from the level data, so the triggers found in the scene are measured
    // against their source and not against each other.
    const content::RoutePath road = content::RoutePath::Smooth(content::LoadLevelData(level).level->route, 2.0f);
    for (size_t stop = 0; stop < gm().stops.size(); ++stop) {
      Transform* group = gm().stops[stop]->transform()->Find(CheckpointContainer::kGroupName);
      ASSERT_NE(group, nullptr) << level << " stop " << stop;
      ASSERT_GE(group->childCount(), 2) << level << " stop " << stop;
      for (int i = 0; i < group->childCount(); ++i) EXPECT_EQ(group->GetChild(i)->sceneObject()->name, std::to_string(i));
      // Starting below zero lets a first trigger at the very start of the road, s = 0, pass the
      // strict comparison further down.
      float lastS = -1;
      for (int i = 0; i < group->childCount(); ++i) {
        Transform* trigger = group->GetChild(i);
        const content::RouteHit hit = road.Nearest(trigger->position());
        EXPECT_LT(hit.distance, 6.0f) << level << " stop " << stop << " trigger " << i;
        // A dot product of 0.98 keeps the trigger within about 11 degrees of the road's direction.
        // A respawned truck takes over the trigger's rotation, so this also keeps it from facing
        // back along the road.
        EXPECT_GT(glm::dot(trigger->forward(), road.DirectionAt(hit.s)), 0.98f) << level << " stop " << stop << " trigger " << i;
        // The first trigger of a group has no predecessor. Checked against the starting value, it
        // would fail for a stop whose stretch begins far along the road.
        if (i > 0) {
          EXPECT_LE(hit.s - lastS, 150.0f) << level << " stop " << stop << " trigger " << i;
        }
        EXPECT_GT(hit.s, lastS);
        lastS = hit.s;
      }
    }
    // The fixture's own setup and teardown run once per test, while this loop starts 25 levels, so
    // the state is cleared by hand between them.
    Engine::Get().Reset();
    Prefs::Use(nullptr);
  }
}

TEST_F(RespawnTest, RespawnPutsTheTruckAtTheLastTriggerPassedInOrder) {
  DriveButtons& panel = Begin(3);
  CheckpointContainer* group = Group(panel);
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(panel.respawn->activeInHierarchy());
  ASSERT_GE(group->NoOfChild, 4);
  EXPECT_EQ(group->currentIndex, 0);

  // Before any trigger: only the view is closed.
  const glm::vec3 start = Truck()->transform()->position();
  // The camera button is hidden first so that its return proves the operation ran, since the truck
  // itself is expected to stay where it is.
  TruckInteractionPoints::instance->UIButtons->CameraBtn->SetActive(false);
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kResetcar));
  EXPECT_LT(glm::distance(Truck()->transform()->position(), start), 0.5f);
  EXPECT_TRUE(panel.CameraBtn->activeSelf());

  // A trigger out of order is not live.
  Touch(Trigger(*group, 3));
  EXPECT_EQ(group->currentIndex, 0);
  Touch(Trigger(*group, 0));
  Touch(Trigger(*group, 1));
  // currentIndex is the next trigger due, not the last one passed: after triggers 0 and 1 it is 2,
  // and the respawn below goes to trigger 1.
  EXPECT_EQ(group->currentIndex, 2);
  EXPECT_FALSE(Trigger(*group, 1)->sceneObject()->GetComponent<Collider>()->enabled());
  EXPECT_TRUE(Trigger(*group, 2)->sceneObject()->GetComponent<Collider>()->enabled());

  PushOffRoad();
  // The truck gets a speed of 20 so that the reset has something to clear. Afterwards it must be
  // at rest yet not kinematic, or it could not be driven on.
  Truck()->GetComponent<Rigidbody>()->set_velocity({0, 0, 20});
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kResetcar));
  ExpectAt(Trigger(*group, 1));
  EXPECT_LT(glm::length(Truck()->GetComponent<Rigidbody>()->velocity()), 0.1f);
  EXPECT_FALSE(Truck()->GetComponent<Rigidbody>()->isKinematic);
}

TEST_F(RespawnTest, ALaterStopArmsItsOwnGroupWhenItBecomesCurrent) {
  DriveButtons& panel = Begin(3);
  ASSERT_GE(gm().stops.size(), 2u);
  SceneObject* first = panel.respawn.get();
  gm().stopsCounter = 1;
  ASSERT_TRUE(gm().CallOperation(GameManager::kChecklevels));
  // Two waits bracket the arming delay. At 0.3 s before it the panel must still hold the first
  // stop's group; the next 0.6 s lead to 0.3 s past it, when the second stop's group must have
  // taken over.
  AdvanceGameTime(DriveButtons::kRespawnArmDelay - 0.3);
  EXPECT_EQ(panel.respawn.get(), first);
  AdvanceGameTime(0.6);
  CheckpointContainer* group = Group(panel);
  ASSERT_NE(group, nullptr);
  EXPECT_NE(panel.respawn.get(), first);
  EXPECT_EQ(group->transform()->parent()->sceneObject(), gm().stops[1].get());
  EXPECT_TRUE(panel.respawn->activeInHierarchy());

  for (int i = 0; i < 3; ++i) Touch(Trigger(*group, i));
  PushOffRoad();
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kResetcar));
  ExpectAt(Trigger(*group, 2));
}

TEST_F(RespawnTest, FreeDrivingRespawnsAtTheLastTriggerTouchedWhateverItsNumber) {
  DriveButtons& panel = Begin(25);
  CheckpointContainer* group = Group(panel);
  ASSERT_NE(group, nullptr);
  ASSERT_GE(group->NoOfChild, 30);  // every road of the map

  const glm::vec3 start = Truck()->transform()->position();
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kResetcar));
  EXPECT_LT(glm::distance(Truck()->transform()->position(), start), 0.5f);

  // The higher number is touched first. A respawn at the highest trigger would choose 3, one at
  // the latest touched chooses 1.
  Touch(Trigger(*group, 3));
  Touch(Trigger(*group, 1));
  EXPECT_EQ(gm().Spawn_trigger_num, 1);
  EXPECT_TRUE(group->Is_triggered);
  // Unlike in the ordered levels, a touched trigger stays live here, so it can be touched again
  // later.
  EXPECT_TRUE(Trigger(*group, 3)->sceneObject()->GetComponent<Collider>()->enabled());
  PushOffRoad();
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kResetcar));
  ExpectAt(Trigger(*group, 1));
}

TEST_F(RespawnTest, UprightResetLocksItsButtonForTwoSecondsOfRealTimeEvenWhenFrozen) {
  Begin(3);
  ASSERT_NE(Restart::Instance, nullptr);
  Button* button = Restart::Instance->Playbtn.get();
  ASSERT_NE(button, nullptr);
  Truck()->transform()->set_angles({0, 40, 90});  // on its side
  const float y = Truck()->transform()->position().y;

  // With game time frozen, a lock that waited on scaled time would never end. The checks at 1.9 s
  // and 2.1 s of real time enclose the two seconds.
  Time::timeScale = 0;
  button->onClick.Fire();
  EXPECT_FALSE(button->interactable());
  // The reset lifts the truck by 3 and removes the roll of 90 degrees but keeps the heading of 40,
  // so the player still faces the same way.
  EXPECT_NEAR(Truck()->transform()->position().y, y + 3, 0.01f);
  EXPECT_NEAR(Truck()->transform()->angles().y, 40, 0.5f);
  EXPECT_NEAR(Truck()->transform()->up().y, 1, 0.001f);
  const double pressed = Time::realTimeSinceStart;
  RunUntil([&] { return Time::realTimeSinceStart - pressed >= 1.9; }, 3);
  EXPECT_FALSE(button->interactable());
  RunUntil([&] { return Time::realTimeSinceStart - pressed >= 2.1; }, 3);
  EXPECT_TRUE(button->interactable());
}

TEST_F(RespawnTest, InRacesTheRespawnButtonStandsTheTruckUpright) {
  DriveButtons& panel = Begin(26);
  // A race has no respawn group, so the same button falls back to the upright reset: the lift by 3
  // and the locked button are the signs of it.
  EXPECT_FALSE(panel.respawn);
  const float y = Truck()->transform()->position().y;
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kResetcar));
  EXPECT_NEAR(Truck()->transform()->position().y, y + 3, 0.01f);
  EXPECT_FALSE(Restart::Instance->Playbtn->interactable());
}

// The stunt course's save-me reset, on a small scene of its own (the course is not built yet).
TEST_F(RespawnTest, SaveMeShowsOnceAResetPointIsSetAndPutsThePlayerThereFacingItsMark) {
  SceneObject* player = SceneObject::Create("Player");
  player->AddComponent<Rigidbody>();
  SceneObject* button = SceneObject::Create("SaveMe");
  SceneObject* point = SceneObject::Create("ResetPoint");
  point->transform()->set_position({10, 0, 5});
  SceneObject* mark = SceneObject::Create("LookAt");
  mark->transform()->set_position({20, 0, 5});
  auto* reset = SceneObject::Create("ResetPlayer")->AddComponent<ResetPlayer>();
  reset->Player = player;
  reset->SaveMeBtn = button;
  reset->LookAt = mark->transform();
  // One frame without a reset point: the button must hide, and the component must have taken the
  // rigidbody from Player by itself.
  Engine::Get().Frame(kFrame);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(reset->rb.get(), player->GetComponent<Rigidbody>());

  reset->ResetPoint = point->transform();
  Engine::Get().Frame(kFrame);
  EXPECT_TRUE(button->activeSelf());
  ASSERT_TRUE(reset->CallOperation(ResetPlayer::kResetPlayerNow));
  EXPECT_LT(glm::distance(player->transform()->position(), glm::vec3(10, 0, 5)), 0.01f);
  // From the reset point (10, 0, 5) to the mark (20, 0, 5) the direction is (10, 0, 0), which
  // normalizes to (1, 0, 0), the expected forward.
  EXPECT_GT(glm::dot(player->transform()->forward(), glm::vec3(1, 0, 0)), 0.999f);
  EXPECT_FALSE(player->GetComponent<Rigidbody>()->isKinematic);
}

}  // namespace
}  // namespace fh::test
