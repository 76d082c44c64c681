// The stunt course's real scenes, built headless from the game's build list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "../level/GameplayFixture.h"
#include "content/Scenes.h"
#include "content/kit/StuntScenes.h"
#include "kit/CoursePieces.h"
#include "kit/CourseRun.h"
#include "kit/GameModeSelection.h"
#include "kit/VehicleSelection.h"
#include "platform/core/Core.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/CarCamera.h"
#include "progress/Keys.h"
#include "props/CourseHazards.h"

namespace fh::test {
namespace {

// Loads the stunt course's scenes through the build list, runs a few frames and checks the objects
// that come up. The tests steer a scene from outside: they write the level, vehicle and unlock
// keys to Prefs before the load, so the scene's own start-up code has to pick them up. One test
// checks scene order and clean loading, one walks through all the course levels, and one goes from
// the level selection into the course. The static VehicleSelection::CurrentVehicle is shared state
// beside Prefs and has to agree with the stored vehicle type.
class StuntScenesTest : public GameplayTest {
 protected:
  // Taking the log lines also empties the log, so each call returns its own scene's messages and a
  // loop can check one scene at a time.
  static std::vector<std::string> Load(const char* scene, int frames = 3) {
    SceneManager::LoadSceneNow(SceneManager::BuildIndexOf(scene));
    for (int i = 0; i < frames; ++i) Engine::Get().Frame(kFrame);
    return Log::TakeLines();
  }
  // Searching for "rror" matches both "Error" and "error" anywhere in the line. This hides the
  // fixture's Errors, which accepts only lines that begin with "error: ".
  static std::vector<std::string> Errors(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.find("rror") != std::string::npos) out.push_back(l);
    return out;
  }
};

TEST_F(StuntScenesTest, TheKitScenesFollowTheGameplaySceneAndBuildWithoutErrors) {
  const char* scenes[] = {content::kShowroomSceneName, content::kLevelSelectionSceneName, content::kCourseSceneName,
                          content::kFreeModeSceneName};
  for (int i = 0; i < 4; ++i) {
    // The four scenes must sit directly behind the gameplay scene in this order: the showroom at
    // +1, free mode at +4.
    EXPECT_EQ(SceneManager::BuildIndexOf(scenes[i]), content::kGameplayScene + 1 + i) << scenes[i];
    EXPECT_EQ(Errors(Load(scenes[i])), std::vector<std::string>{}) << scenes[i];
  }
  EXPECT_GT(SceneManager::BuildIndexOf("AutomationTest"), SceneManager::BuildIndexOf(content::kFreeModeSceneName));
}

// Every level is its own course: only its object is on, its rings number 1..n once the
// inverted ones are renumbered, and it has the parking finish, checkpoints and its hazards.
TEST_F(StuntScenesTest, EachStoredLevelSwitchesOnItsOwnCourse) {
  std::set<size_t> ringCounts;
  for (int level = 1; level <= GameModeSelection::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    Prefs::SetInt(keys::level, level);
    // Cycles the vehicles over the levels. The static is zero-based and the stored type one-based,
    // so at level kVehicleCount the index wraps to 0 and 1 is stored.
    VehicleSelection::CurrentVehicle = level % VehicleSelection::kVehicleCount;
    Prefs::SetInt(keys::VehicleType, VehicleSelection::CurrentVehicle + 1);
    EXPECT_EQ(Errors(Load(content::kCourseSceneName)), std::vector<std::string>{});
    auto* mode = FindFirst<GameModeSelection>();
    ASSERT_NE(mode, nullptr);
    for (size_t i = 0; i < mode->LevelObjects.size(); ++i)
      EXPECT_EQ(mode->LevelObjects[i]->activeSelf(), static_cast<int>(i) + 1 == level) << i;
    const std::vector<RingScript*> rings = FindAll<RingScript>();
    std::set<int> serials;
    bool inverted = false;
    for (RingScript* r : rings) {
      serials.insert(r->SerialNumber);
      inverted = inverted || r->IsInverted;
    }
    EXPECT_FALSE(inverted) << "inverted rings are renumbered once the count is known";
    // No duplicates, a lowest serial of 1 and a highest equal to the count together prove 1..n
    // without gaps: five rings can then only be 1, 2, 3, 4, 5.
    EXPECT_EQ(serials.size(), rings.size());
    EXPECT_EQ(*serials.begin(), 1);
    EXPECT_EQ(*serials.rbegin(), static_cast<int>(rings.size()));
    EXPECT_EQ(GamePlayController::RequiredTargets, static_cast<int>(rings.size()));
    // Sizes go into a set, so two levels with the same number of rings would leave fewer than the
    // ten entries expected at the end.
    ringCounts.insert(rings.size());
    EXPECT_EQ(FindAll<CompleteCollider>().size(), 1u);
    EXPECT_EQ(FindAll<ReverseCheck>().size(), 1u);
    EXPECT_FALSE(FindAll<CheckPoint>().empty());
    // Comparing emptiness with a condition checks both directions: hurdles are missing on level 1
    // and present on every other, rolling stones are missing on levels 1 to 3 and present from 4.
    EXPECT_EQ(FindAll<HurdlesCollisionScript>().empty(), level == 1);
    EXPECT_EQ(FindAll<RollingSTone>().empty(), level < 4);
    SceneObject* player = SceneObject::FindTagged("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player, mode->Players[static_cast<size_t>(VehicleSelection::CurrentVehicle)].get());
    auto* follow = FindFirst<CarCamera>();
    ASSERT_NE(follow, nullptr);
    EXPECT_TRUE(follow->enabled());
    EXPECT_EQ(follow->playerCar.get(), player->transform());
  }
  EXPECT_EQ(ringCounts.size(), 10u) << "ten distinct courses";
  // The static outlives the scene, so it is put back for the tests that run afterwards.
  VehicleSelection::CurrentVehicle = 0;
}

TEST_F(StuntScenesTest, LevelsBeyondTheUnlockedOneStayLocked) {
  Prefs::SetInt(keys::UnlockedLevel, 3);
  Load(content::kLevelSelectionSceneName);
  auto* list = FindFirst<CourseLevelSelection>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->LevelButtons.size(), 10u);
  // Button i stands for level i + 1: with 3 unlocked, buttons 0 to 2 respond and 3 to 9 do not.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(list->LevelButtons[static_cast<size_t>(i)]->interactable(), i < 3) << i;
  list->ChooseLevel(5);
  EXPECT_EQ(SceneManager::GetActiveScene().name, content::kLevelSelectionSceneName);
  list->ChooseLevel(3);
  // One frame runs before the check, which leaves room for a scene change that is carried out on
  // the next frame.
  Engine::Get().Frame(1.0 / 30);
  EXPECT_EQ(SceneManager::GetActiveScene().name, content::kCourseSceneName);
  EXPECT_EQ(Prefs::GetInt(keys::level), 3);
}

}  // namespace
}  // namespace fh::test
