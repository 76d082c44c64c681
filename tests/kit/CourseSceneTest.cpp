// The course levels' pieces in the real course scene: rotating platforms the truck rides, the
// stone sets the stone trigger shows by level, the road crossing kept on some levels, and the
// fall check that ends a run when the truck's body lands on the ground.
#include <gtest/gtest.h>

#include <algorithm>

#include "KitSceneFixture.h"
#include "content/kit/CourseLevels.h"
#include "content/kit/StuntScenes.h"
#include "kit/CanvasController.h"
#include "kit/CoursePieces.h"
#include "kit/GameModeSelection.h"
#include "kit/KitNames.h"
#include "kit/RadialSlider.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleController.h"
#include "truck/DriveButtons.h"
#include "level/ResetPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Graphic.h"
#include "props/CourseHazards.h"
#include "progress/Keys.h"
#include "traffic/WayPointFollower.h"

namespace fh::test {
namespace {

class CourseSceneTest : public KitSceneTest {
 protected:
  // The course of a stored level, its objective closed.
  void Start(int level) {
    Prefs::SetInt(keys::level, level);
    ASSERT_EQ(Load(content::kCourseSceneName), std::vector<std::string>{});
    FindFirst<GamePlayController>()->CallOperation(GamePlayController::kObjectiveDone);
    vehicle = SceneObject::FindTagged(kit::kPlayerTag);
    ASSERT_NE(vehicle, nullptr);
    body = vehicle->GetComponent<Rigidbody>();
    Advance(0.5);
  }
  void PutVehicle(glm::vec3 at, glm::quat rotation) {
    vehicle->transform()->SetPositionAndRotation(at, rotation);
    body->set_velocity(glm::vec3(0.0f));
  }
  SceneObject* vehicle = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(CourseSceneTest, TheTruckRidesARotatingPlatformOnceRoundAndOnlyAgainAfterLeavingIt) {
  Start(3);
  auto* platform = FindFirst<RotatingPlatform>();
  ASSERT_NE(platform, nullptr);
  auto* animator = platform->GetComponent<Animator>();
  Transform* home = vehicle->transform()->parent();
  const glm::vec3 centre = platform->transform()->position() + glm::vec3(0, 0.45f, 0);
  const glm::quat facing = platform->transform()->rotation();
  const glm::vec3 forward = facing * glm::vec3(0, 0, 1);

  PutVehicle(centre + glm::vec3(0, 0, 0.3f), facing);
  Advance(0.2);
  ASSERT_TRUE(RotatingPlatform::IsRotatingPlatform);
  EXPECT_EQ(vehicle->transform()->parent(), platform->transform());
  EXPECT_TRUE(body->isKinematic);
  EXPECT_TRUE(animator->GetBool(kit::kRotate));
  Advance(2.0);
  EXPECT_LT(glm::dot(vehicle->transform()->forward(), forward), -0.5f) << "half way round";
  EXPECT_TRUE(body->isKinematic);
  Advance(2.2);
  EXPECT_FALSE(RotatingPlatform::IsRotatingPlatform);
  EXPECT_EQ(vehicle->transform()->parent(), home) << "handed back at the end of the turn";
  EXPECT_FALSE(body->isKinematic);
  EXPECT_GT(glm::dot(vehicle->transform()->forward(), forward), 0.95f) << "once all the way round";

  Advance(1.0);
  EXPECT_FALSE(RotatingPlatform::IsRotatingPlatform) << "still on it: no second ride";
  PutVehicle(centre + forward * 12.0f, facing);
  Advance(0.2);
  EXPECT_FALSE(animator->GetBool(kit::kRotate));
  PutVehicle(centre, facing);
  Advance(0.2);
  EXPECT_TRUE(RotatingPlatform::IsRotatingPlatform) << "back after leaving: a new ride";

  // Retrying in the middle of a ride starts the new run with the vehicle free to drive.
  FindFirst<CanvasController>()->OnRetry();
  Advance(0.5);
  FindFirst<GamePlayController>()->CallOperation(GamePlayController::kObjectiveDone);
  EXPECT_FALSE(RotatingPlatform::IsRotatingPlatform);
  FindFirst<CanvasController>()->OnPause();
  Advance(0.2);
  FindFirst<CanvasController>()->OnResume();
  Advance(0.2);
  EXPECT_FALSE(SceneObject::FindTagged(kit::kPlayerTag)->GetComponent<Rigidbody>()->isKinematic);
}

// Each level's stone trigger shows that level's stones (none on 1, 6 and 8); the road crossing
// with its traffic stays only on its levels; every level has its checkpoints wired to the reset.
TEST_F(CourseSceneTest, EachLevelKeepsItsOwnHazards) {
  int platforms = 0;
  for (int level = 1; level <= GameModeSelection::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    Start(level);
    const std::vector<EnableRocks*> triggers = FindAll<EnableRocks>();
    ASSERT_EQ(triggers.size(), 1u);
    SceneObject* stones = triggers[0]->SetFor(level);
    EXPECT_EQ(stones != nullptr, content::HasStones(level));
    if (stones) {
      EXPECT_FALSE(stones->activeSelf());
    }
    PutVehicle(triggers[0]->transform()->position() + glm::vec3(0, -1.5f, 0), triggers[0]->transform()->rotation());
    Advance(0.3);
    if (stones) {
      EXPECT_TRUE(Shown(stones)) << "the truck's entry shows the stones";
    }
    int shownSets = 0;
    for (SceneObject* set : {triggers[0]->Stones2.get(), triggers[0]->Stones3.get(), triggers[0]->Stones4.get(),
                             triggers[0]->Stones5.get(), triggers[0]->Stones7.get(), triggers[0]->Stones9.get(),
                             triggers[0]->Stones10.get()})
      shownSets += Shown(set) ? 1 : 0;
    EXPECT_EQ(shownSets, stones ? 1 : 0);

    const bool crossing = std::count(content::kCrossingLevels.begin(), content::kCrossingLevels.end(), level) > 0;
    SceneObject* road = SceneObject::Find("TrafficCrossing");
    EXPECT_EQ(road != nullptr && road->activeSelf(), crossing);
    EXPECT_EQ(FindAll<WayPointFollower>().empty(), !crossing) << "no traffic where the road is gone";
    EXPECT_EQ(FindAll<RotatingPlatform>().size(), content::HasRotatingPlatform(level) ? 1u : 0u);
    platforms += content::HasRotatingPlatform(level) ? 1 : 0;
    EXPECT_EQ(RenderSettings::ambientIntensity < 1.0f, level == GameModeSelection::kLevelCount) << "the last runs dim";

    // The first checkpoint hands the save-me reset its point.
    CheckPoint* point = FindAll<CheckPoint>().front();
    PutVehicle(point->transform()->position() + glm::vec3(0, -1.2f, 0), point->transform()->rotation());
    Advance(0.3);
    EXPECT_EQ(FindFirst<ResetPlayer>()->ResetPoint.get(), point->transform());
  }
  EXPECT_GE(platforms, 2);
}

// Passing under the start banner takes it away; the finish trigger shows the celebration of the
// levels that have one (1, 2, 5 and 6) and nothing on the others.
TEST_F(CourseSceneTest, TheStartBannerGoesAndTheFinishCelebratesOnItsLevels) {
  for (int level = 1; level <= GameModeSelection::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    Start(level);
    SceneObject* banner = Object("StartBanner");
    PutVehicle(banner->transform()->position(), banner->transform()->rotation());
    Advance(0.3);
    EXPECT_FALSE(Shown(banner));
    const std::vector<Ending*> endings = FindAll<Ending>();
    ASSERT_EQ(endings.size(), 1u);
    Ending* finish = endings[0];
    PutVehicle(finish->transform()->position() + glm::vec3(0, -1.5f, 0), finish->transform()->rotation());
    Advance(0.3);
    int shown = 0;
    for (SceneObject* party : {finish->Ending1.get(), finish->Ending2.get(), finish->Ending5.get(), finish->Ending6.get()})
      shown += Shown(party) ? 1 : 0;
    EXPECT_EQ(shown, content::HasEnding(level) ? 1 : 0);
    if (content::HasEnding(level)) {
      EXPECT_TRUE(Shown(Under(FindFirst<GameModeSelection>()->LevelObjects[static_cast<size_t>(level - 1)].get(),
                              ("Ending" + std::to_string(level)).c_str())));
    }
  }
}

// On the late levels a pond beside the course and a red barrel end the run at once.
TEST_F(CourseSceneTest, APondOrTheRedBarrelEndsTheRunAtOnce) {
  for (const char* piece : {"PondL", "FatalBarrel"}) {
    SCOPED_TRACE(piece);
    Start(8);
    ASSERT_TRUE(CanvasController::GamePlayEnabled);
    SceneObject* hazard = Object(piece);
    PutVehicle(hazard->transform()->position() + glm::vec3(0, 0.3f, 0), hazard->transform()->rotation());
    Advance(1.5);
    EXPECT_FALSE(CanvasController::GamePlayEnabled);
    EXPECT_TRUE(Shown(FindFirst<CanvasController>()->RespawnDialogue.get()));
  }
  EXPECT_EQ(GamePlayController::Chances, 0) << "the barrel takes every life";
}

// A tanker level may leave the drive panel in reverse and on its own wheel; the course drives
// forward with the kit's own choice, the arrows steering (turned by the kit's wheel) or tilt.
TEST_F(CourseSceneTest, TheCourseDrivesForwardWithItsOwnSteeringChoice) {
  const std::pair<const char*, const char*> cases[] = {
      {SteeringControlSelection::kButtons, "Buttons"}, {SteeringControlSelection::kSteering, "Buttons"},
      {SteeringControlSelection::kTilt, "Tilt"}, {"", "Buttons"}};
  for (auto [choice, mode] : cases) {
    SCOPED_TRACE(choice);
    DriveButtons::LocalType = DriveButtons::kReverse;
    DriveButtons::ControlType = "Steering";
    Prefs::SetString(keys::SteerControl, choice);
    Start(1);
    EXPECT_EQ(DriveButtons::LocalType, DriveButtons::kForward);
    EXPECT_EQ(VehicleController::SteeringMode(), std::string_view(mode));
    // The arrows show for the buttons; the wheel and tilt take their place.
    const bool arrows = std::string_view(choice) == SteeringControlSelection::kButtons || !*choice;
    OnScreenInput* right = vehicle->GetComponent<VehicleController>()->rightArrowUI.get();
    EXPECT_TRUE(Shown(right->sceneObject())) << "kept active: its input follows the wheel and the keys";
    EXPECT_EQ(right->sceneObject()->GetComponentsInChildren<Graphic>(true).front()->enabled(), arrows);
  }
  // With the buttons the right arrow turns the wheels and the gas drives forwards.
  Prefs::SetString(keys::SteerControl, SteeringControlSelection::kButtons);
  DriveButtons::ControlType = "Steering";
  Start(1);
  auto* vc = vehicle->GetComponent<VehicleController>();
  const float z = vehicle->transform()->position().z;
  vc->rightArrowUI->pressing = true;
  vc->gasPedalUI->pressing = true;
  Advance(1.0);
  EXPECT_GT(vc->steerInput, 0.3f);
  EXPECT_GT(vehicle->transform()->position().z, z + 0.5f);
}

// With the wheel chosen, turning it holds an arrow and letting it spring back lets go; at rest
// it leaves the arrows to the keyboard.
TEST_F(CourseSceneTest, TheWheelTurnsTheArrowsAndLeavesThemToTheKeysAtRest) {
  Prefs::SetString(keys::SteerControl, SteeringControlSelection::kSteering);
  Start(1);
  auto* wheel = FindFirst<Steering>();
  ASSERT_NE(wheel, nullptr);
  auto* vc = vehicle->GetComponent<VehicleController>();
  wheel->wheelAngle = -250;  // turned to the right
  Engine::Get().Frame(1.0 / 60);
  Engine::Get().Frame(1.0 / 60);
  EXPECT_TRUE(vc->rightArrowUI->pressing);
  EXPECT_FALSE(vc->leftArrowUI->pressing);
  Advance(0.3);
  EXPECT_GT(vc->steerInput, 0.1f) << "the wheel steers the truck";
  Advance(2.0);  // sprung back
  EXPECT_FALSE(vc->rightArrowUI->pressing);
  vc->leftArrowUI->pressing = true;  // as the steering key holds it
  Advance(0.5);
  EXPECT_TRUE(vc->leftArrowUI->pressing);
  EXPECT_LT(vc->steerInput, -0.3f);
}

// The roll-over ends the run; after the free respawn the save-me button stands the truck back
// at the checkpoint it passed, on its wheels.
TEST_F(CourseSceneTest, ATruckLandingOnItsRoofEndsTheRunAndSaveMePutsItBackAtTheCheckpoint) {
  Start(1);
  auto* canvas = FindFirst<CanvasController>();
  auto* reset = FindFirst<ResetPlayer>();
  ASSERT_TRUE(reset->SaveMeBtn);
  EXPECT_FALSE(Shown(reset->SaveMeBtn.get())) << "no checkpoint passed yet";
  SceneObject* start = Object("CheckPointStart");
  PutVehicle(start->transform()->position() + glm::vec3(0, -1.2f, 0), start->transform()->rotation());
  Advance(1.0);
  EXPECT_TRUE(Shown(reset->SaveMeBtn.get()));
  EXPECT_TRUE(CanvasController::GamePlayEnabled) << "driving on its wheels is no fall";

  PutVehicle(vehicle->transform()->position() + glm::vec3(0, 3, 10), EulerToQuat({0, 0, 180}));
  Advance(3.0);
  EXPECT_FALSE(CanvasController::GamePlayEnabled);
  ASSERT_TRUE(Shown(canvas->RespawnDialogue.get()));
  for (const auto& line : Log::TakeLines()) EXPECT_EQ(line.find("no course canvas"), std::string::npos) << line;

  Click(Under(canvas->RespawnDialogue.get(), "RespawnBtn"));
  Advance(0.2);
  EXPECT_FALSE(Shown(canvas->RespawnDialogue.get()));
  Click(reset->SaveMeBtn.get());
  Advance(1.0);
  EXPECT_LT(glm::distance(vehicle->transform()->position(), start->transform()->position()), 3.0f);
  EXPECT_GT(vehicle->transform()->up().y, 0.9f) << "back on its wheels";
  EXPECT_TRUE(CanvasController::GamePlayEnabled);
}

}  // namespace
}  // namespace fh::test
