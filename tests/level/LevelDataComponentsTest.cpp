// The level data components on a small hand-built scene: what each hands over on its first frame.
#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/MissionManager.h"
#include "level/Objective_panel.h"
#include "platform/core/Core.h"
#include "platform/ui/Slider.h"
#include "truck/DriveButtons.h"

namespace fh::test {
namespace {

// Builds a minimal scene by hand and checks what a level data component passes on when its level
// is activated. The controller, drive panel, objective screen and three stops exist first, while
// the level object stays inactive. Each test adds LevelManager or MissionManager, fills in its
// fields and then calls Activate, whose single frame does the handing over. Results are read from
// the controller and the panel, so fields set after Activate would come too late.
class LevelDataComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    gm_ = SceneObject::Create("GameManager")->AddComponent<GameManager>();
    gm_->set_enabled(false);  // registered, but it builds no level here
    gm_->currentLevel = 27;
    SceneObject* screen = SceneObject::Create("Objective");
    screen->AddComponent<Objective_panel>()->set_enabled(false);
    gm_->UI_Panels.classicObjective = screen;
    panel_ = SceneObject::Create("GameCanvas")->AddComponent<DriveButtons>();
    panel_->fule = SceneObject::Create("Fuel")->AddComponent<Slider>();
    gm_->UIButtons = panel_;
    level_ = SceneObject::Create("Level");
    // Switched off before anything is added, so a data component cannot start until the test has
    // filled in its fields.
    level_->SetActive(false);
    stopsParent_ = SceneObject::Create("Stop");
    stopsParent_->transform()->SetParent(level_->transform());
    for (int i = 0; i < 3; ++i) SceneObject::Create("stop")->transform()->SetParent(stopsParent_->transform());
    // Gives the controller, panel and slider a frame of their own before the level's component
    // first runs.
    Engine::Get().Frame(1.0 / 60);
  }
  void TearDown() override { Engine::Get().Reset(); }

  // Activates the level and runs its first frame.
  void Activate() {
    level_->SetActive(true);
    Engine::Get().Frame(1.0 / 60);
  }
  // Reads the controller's list and not the stops' parent, so it also shows that the component
  // handed the stops over, and in which order.
  std::vector<bool> StopsActive() const {
    std::vector<bool> active;
    for (const auto& stop : gm_->stops) active.push_back(stop->activeSelf());
    return active;
  }

  GameManager* gm_ = nullptr;
  DriveButtons* panel_ = nullptr;
  SceneObject* level_ = nullptr;
  SceneObject* stopsParent_ = nullptr;
};

TEST_F(LevelDataComponents, LevelManagerHandsTheLevelToTheControllerAndTheDrivePanel) {
  auto* data = level_->AddComponent<LevelManager>();
  data->levelTimer = 240;
  data->levelBonus = 150.7f;
  data->Objective = "Win the race";
  data->totalStops = 5;  // overwritten by the stops actually there
  data->stopsParent = stopsParent_;
  data->RacestopsCount = 3;
  Activate();
  // Only the first stop is on at the start; the other two are handed over switched off.
  EXPECT_EQ(StopsActive(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(data->stops.size(), 3u);
  EXPECT_EQ(gm_->totalStops, 3);
  EXPECT_EQ(panel_->UI_totalStops, 3);
  EXPECT_EQ(panel_->levelTimer, 240);
  // Maximum and value both equal the level time, so the gauge starts full at 240.
  EXPECT_EQ(panel_->fule->maxValue(), 240);
  EXPECT_EQ(panel_->fule->value(), 240);
  EXPECT_EQ(gm_->UI_Panels.classicObjective->GetComponent<Objective_panel>()->objectiveText, "Win the race");
  EXPECT_TRUE(gm_->check);
  EXPECT_EQ(gm_->RaceCounter, 3);  // level 27 is a race
}

TEST_F(LevelDataComponents, MissionManagerLeavesClockPanelAndLapsAlone) {
  auto* data = level_->AddComponent<MissionManager>();
  data->Objective = "Deliver the load";
  data->totalStops = 1;
  data->stopsParent = stopsParent_;
  // The 9 is a marker that matches neither the 3 stops in the scene nor the 1 set above, so
  // finding it afterwards proves the panel's count was not written.
  panel_->UI_totalStops = 9;
  Activate();
  EXPECT_EQ(StopsActive(), (std::vector<bool>{true, false, false}));
  // The count comes from the children of the stops' parent here too: 3, not the 1 set in the data.
  EXPECT_EQ(gm_->totalStops, 3);
  EXPECT_EQ(panel_->UI_totalStops, 9);
  EXPECT_EQ(panel_->levelTimer, 0);
  EXPECT_EQ(gm_->UI_Panels.classicObjective->GetComponent<Objective_panel>()->objectiveText, "Deliver the load");
  EXPECT_FALSE(gm_->check);
  EXPECT_EQ(gm_->RaceCounter, 0);
}

TEST_F(LevelDataComponents, ALevelWithoutStopsSaysSoAndCarriesOn) {
  auto* data = level_->AddComponent<LevelManager>();
  // No stops' parent is set, which is the case under test. The timer is filled in to show that the
  // rest of the handover still takes place.
  data->levelTimer = 60;
  Activate();
  const std::vector<std::string> lines = Log::TakeLines();
  ASSERT_FALSE(lines.empty());
  // Looks at the last line only, so the message about the missing stops must be the final thing
  // logged during activation.
  EXPECT_NE(lines.back().find("no stops"), std::string::npos) << lines.back();
  EXPECT_TRUE(gm_->stops.empty());
  EXPECT_EQ(gm_->totalStops, 0);
  EXPECT_EQ(panel_->levelTimer, 60);
}

}  // namespace
}  // namespace fh::test
