// The menu's start: first-run defaults, the lock and completion displays, the panels it shows.
#include "level/SceneLookup.h"
#include "menu/MenuFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace fh::testing {
namespace {

using level::IsPanelShown;

// Loads the menu on stores prepared in different ways and checks what its start makes of them:
// keys written on a first run, locks, completion ticks and counts, balance labels and the opening
// panels. Stored values go in before LoadMenu, since that call builds the scene and runs the first
// frame; results are read from the returned manager and from the store. One test loads the menu
// twice, because the first load itself writes a key that the second depends on.
TEST_F(MenuScene, AFreshStoreOpensOnlyLevelZeroAndWritesTheFirstRunKeys) {
  InstallAds();
  MainMenuManager& menu = LoadMenu();

  // The list has an entry for each level from 0 to 29; an active lockedLevel object means the
  // level is still shut.
  ASSERT_EQ(menu.lockedLevel.size(), 30u);
  EXPECT_FALSE(Active(menu.lockedLevel[0]));
  for (size_t i = 1; i < menu.lockedLevel.size(); ++i) EXPECT_TRUE(Active(menu.lockedLevel[i])) << "level " << i;
  for (size_t i = 0; i < menu.levelComplete.size(); ++i) EXPECT_FALSE(Active(menu.levelComplete[i])) << "level " << i;
  EXPECT_EQ(menu.MountainComp->text, "0");  // the card's scene text
  EXPECT_FALSE(Prefs::HasKey(keys::M_Levelcomplete));

  EXPECT_EQ(Prefs::GetInt(keys::New), 1);
  // HasKey is asked as well as the value, so that a 0 must have been written and can't be a
  // default read for a missing key.
  EXPECT_TRUE(Prefs::HasKey(keys::Sound));
  EXPECT_TRUE(Prefs::HasKey(keys::MusicsOff));
  EXPECT_EQ(Prefs::GetInt(keys::Sound), 0);
  EXPECT_EQ(Prefs::GetInt(keys::MusicsOff), 0);
  EXPECT_TRUE(Prefs::HasKey(keys::NewUser));
  EXPECT_EQ(Prefs::GetInt(keys::NewUser), 0);
  EXPECT_EQ(Prefs::GetInt(keys::Level(0)), 1);
  EXPECT_EQ(Prefs::GetInt(keys::Car(0)), 1);
  EXPECT_TRUE(menu.FreeMode);

  // The very first start asks for an interstitial; the daily reward, never taken, opens over
  // the menu at once.
  EXPECT_EQ(ads.Count("ShowInterstitialAd"), 1);
  EXPECT_TRUE(ads.Sent("Event_Main_Menu"));
  Advance(kFrame);
  EXPECT_TRUE(IsPanelShown(menu.DailyRewardParent));
  EXPECT_TRUE(Active(menu.DailyRewardParentchild));
  EXPECT_FALSE(IsPanelShown(menu.mainMenuPanel));
}

TEST_F(MenuScene, ALaterStartIsNoFirstStartAndHidesTheStartCoverAfterThreeSeconds) {
  NotFirstStart();
  InstallAds();
  MainMenuManager& menu = LoadMenu();
  EXPECT_FALSE(menu.FreeMode);
  EXPECT_EQ(ads.Count("ShowInterstitialAd"), 0);
  EXPECT_TRUE(IsPanelShown(menu.staticLoading));
  // With the frame LoadMenu ran, this makes 175 frames, or about 2.92 s; the next 12 bring it to
  // 187, about 3.12 s, so the cover's three seconds end between the two checks.
  Advance(2.9);
  EXPECT_TRUE(IsPanelShown(menu.staticLoading));
  Advance(0.2);
  EXPECT_FALSE(IsPanelShown(menu.staticLoading));
  EXPECT_FALSE(IsPanelShown(menu.DailyRewardParent));
}

TEST_F(MenuScene, TheSceneIsFullyWiredAndEveryButtonCallsAnOperationTheMenuHas) {
  NotFirstStart();
  LoadMenu();
  // ErrorLines empties the log, so the same check at the end covers just what firing the buttons
  // logged.
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});  // no unset reference, no bad content

  SceneObject* canvas = SceneObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  int unbound = 0;
  for (Button* button : canvas->GetComponentsInChildren<Button>(true)) {
    // Every button plays the click sound; the try-once control does nothing else yet.
    if (button->onClick.GetListenerCount() < 2 && button->sceneObject()->name != "TryOnceBtn") {
      // A non-fatal failure, so the loop goes on and one run names all the buttons without a
      // second listener.
      ADD_FAILURE() << button->sceneObject()->name << " does nothing";
      ++unbound;
    }
    button->onClick.Fire();
  }
  EXPECT_EQ(unbound, 0);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(MenuScene, EveryFrameWritesTheBalanceLabelsAndKeepsItemZeroOwned) {
  NotFirstStart();
  Prefs::SetFloat(keys::TotalCashEarned, 1234.9f);
  MainMenuManager& menu = LoadMenu();
  EXPECT_EQ(MainMenuManager::totalCashEarned, 1234.9f);
  // The fraction is cut off, not rounded: 1234.9 shows as 1234, not 1235.
  EXPECT_EQ(menu.MtotalCashEarnedText->text, "1234");
  MainMenuManager::totalCashEarned = 40;
  // Balance and key are changed from outside the menu; one frame must bring the three labels to 40
  // and write the key for car 0 again.
  Prefs::DeleteKey(keys::Car(0));
  Advance(kFrame);
  EXPECT_EQ(menu.totalCashEarnedText->text, "40");
  EXPECT_EQ(menu.MtotalCashEarnedText->text, "40");
  EXPECT_EQ(menu.ModetotalCashEarnedText->text, "40");
  EXPECT_EQ(Prefs::GetInt(keys::Car(0)), 1);
}

// ---- completion display -------------------------------------------------------------------

struct CompletionCase {
  const char* name;
  int lastCompleted;           // "LevelcompleteNew"
  std::vector<int> completed;  // "Level0Cmp" + n = 1
  bool levelOneKey;            // "level1" written by an earlier start
  std::vector<int> ticks;      // levels showing a tick
  const char* mountain;        // the cards' texts
  const char* city;
  const char* racing;
};

class CompletionDisplay : public MenuScene, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionDisplay, ShowsTicksAndCounts) {
  const CompletionCase& c = GetParam();
  NotFirstStart();
  Prefs::SetInt(keys::Levelclear, 1);
  Prefs::SetInt(keys::LevelcompleteNew, c.lastCompleted);
  for (int n : c.completed) Prefs::SetInt(keys::LevelCmp(n), 1);
  if (c.levelOneKey) Prefs::SetInt(keys::level1, 1);
  MainMenuManager& menu = LoadMenu();
  for (int n = 0; n < 30; ++n) {
    const bool ticked = std::find(c.ticks.begin(), c.ticks.end(), n) != c.ticks.end();
    EXPECT_EQ(Active(menu.levelComplete[static_cast<size_t>(n)]), ticked) << "level " << n;
  }
  // Counts and ticks are worked out apart. With last completed 2, keys for 1 and 2 and no level1,
  // ticks show on 1 and 2 but the mountain card still reads 3; levels 15 and 24 both tick while
  // the city card reads 1.
  EXPECT_EQ(menu.MountainComp->text, c.mountain);
  EXPECT_EQ(menu.CityComp->text, c.city);
  EXPECT_EQ(menu.RaceComp->text, c.racing);
}

// Level 0 has no "Level0Cmp" of its own: its tick comes from "level1", written while the last
// completed level is 0. Level 24 and 29 are never counted; 25 counts as a racing level.
INSTANTIATE_TEST_SUITE_P(MainMenu, CompletionDisplay,
                         ::testing::Values(CompletionCase{"LevelZero", 0, {}, false, {0}, "1", "0", "0"},
                                           CompletionCase{"ThenOneAndTwo", 2, {1, 2}, true, {0, 1, 2}, "3", "0", "0"},
                                           CompletionCase{"ZeroOneTwoInARow", 2, {1, 2}, false, {1, 2}, "3", "0", "0"},
                                           CompletionCase{"CityLevel24", 24, {15, 24}, false, {15, 24}, "0", "1", "0"},
                                           CompletionCase{"FreeDriving25", 25, {25}, false, {25}, "0", "0", "1"},
                                           CompletionCase{"Racing29", 29, {26, 29}, false, {26, 29}, "0", "0", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuScene, CompletingLevelZeroThenOneAndTwoCountsThreeOnTheSecondReturn) {
  NotFirstStart();
  Prefs::SetInt(keys::Levelclear, 1);
  Prefs::SetInt(keys::LevelcompleteNew, 0);
  Prefs::SetInt(keys::Level(1), 1);
  // A pointer, because the second LoadMenu builds a new manager and the variable has to move to
  // it.
  MainMenuManager* menu = &LoadMenu();
  EXPECT_TRUE(Active(menu->levelComplete[0]));
  EXPECT_EQ(menu->MountainComp->text, "1");
  EXPECT_FALSE(Active(menu->lockedLevel[1]));
  EXPECT_EQ(Prefs::GetInt(keys::lastlevel), 1);

  for (int n : {1, 2}) {  // what the gameplay scene records for the next two wins
    Prefs::SetInt(keys::LevelCmp(n), 1);
    Prefs::SetInt(keys::Level(n + 1), 1);
  }
  // This replaces the 0 stored earlier, so level 0's tick now rests on the level1 key that the
  // first load wrote.
  Prefs::SetInt(keys::LevelcompleteNew, 2);
  menu = &LoadMenu();
  for (int n : {0, 1, 2}) EXPECT_TRUE(Active(menu->levelComplete[static_cast<size_t>(n)])) << "level " << n;
  EXPECT_EQ(menu->MountainComp->text, "3");
  EXPECT_EQ(Prefs::GetInt(keys::M_Levelcomplete), 3);
  EXPECT_FALSE(Active(menu->lockedLevel[3]));
  EXPECT_TRUE(Active(menu->lockedLevel[4]));
  // lastlevel follows the highest opened level: 1 when Level(1) was set, 3 after the loop set
  // Level(2) and Level(3).
  EXPECT_EQ(Prefs::GetInt(keys::lastlevel), 3);
}

}  // namespace
}  // namespace fh::testing
