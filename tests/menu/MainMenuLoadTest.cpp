// Choosing a mode and a level: the flags, the waits of loading and the unlock by video.
#include "level/SceneLookup.h"
#include "menu/MenuFixture.h"
#include "menu/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"

namespace fh::testing {
namespace {

using level::IsPanelShown;

// The level button of a list, as the player taps it.
Button* LevelButton(MainMenuManager& menu, int level) {
  // The list holds the locks, and the level's button sits on the lock's parent. The index is not
  // checked, so it must lie within the list; an empty entry gives null.
  SceneObject* lock = menu.lockedLevel[static_cast<size_t>(level)].get();
  return lock ? lock->transform()->parent()->sceneObject()->GetComponent<Button>() : nullptr;
}

// The racing picture's rivals shuffle for 5 s, then "V" and "S" show and a second later the
// versus badge, before the picture gives way to the loading screen.
TEST_F(MenuScene, TheRacingPictureShufflesRivalsThenRevealsTheVersus) {
  NotFirstStart();
  // Written before the menu loads, so level 27 is already open when its button is tapped.
  Prefs::SetInt(keys::Level(27), 1);
  MainMenuManager& menu = LoadMenu();
  menu.RaceMode();
  Advance(3.5);
  LevelButton(menu, 27)->onClick.Fire();
  alloponents* reveal = menu.RacingLoading->GetComponentInChildren<alloponents>();
  ASSERT_TRUE(reveal && reveal->v && reveal->s && reveal->vs && reveal->dots);
  Animator* shuffle = reveal->GetComponent<Animator>();
  ASSERT_TRUE(shuffle);
  // Times count from the tap, not from the step before, so the loop advances by the difference:
  // 4.8 s, then 0.4 s, then 1.1 s.
  struct Step {
    double at;  // seconds since the picture showed
    bool shuffling, letters, badge;
  };
  double now = 0;
  // The first two steps lie on either side of the 5 s shuffle, and the third comes after the
  // badge's extra second.
  for (const Step& step : {Step{4.8, true, false, false}, Step{5.2, false, true, false}, Step{6.3, false, true, true}}) {
    Advance(step.at - now);
    now = step.at;
    EXPECT_EQ(shuffle->enabled(), step.shuffling) << step.at;
    EXPECT_EQ(reveal->dots->enabled(), step.shuffling) << step.at;
    EXPECT_EQ(reveal->v->activeSelf() && reveal->s->activeSelf(), step.letters) << step.at;
    EXPECT_EQ(reveal->vs->activeSelf(), step.badge) << step.at;
  }
  // At 6.3 s the picture is still up, as it stays for 7.5 s.
  EXPECT_TRUE(Active(menu.RacingLoading));
}

TEST_F(MenuScene, ARacingLevelShowsItsPictureForSevenAndAHalfSecondsThenLoadsAfterTheInterstitial) {
  NotFirstStart();
  Prefs::SetInt(keys::Level(27), 1);
  InstallAds();
  MainMenuManager& menu = LoadMenu();
  menu.RaceMode();
  EXPECT_TRUE(menu.Race);
  EXPECT_FALSE(MainMenuManager::classic);
  Advance(3.5);  // the covers are gone
  // Drops the requests made on the way here, so the counts below belong to loading the level.
  ads.calls.clear();

  Button* level = LevelButton(menu, 27);
  ASSERT_NE(level, nullptr);
  level->onClick.Fire();
  EXPECT_TRUE(Active(menu.RacingLoading));
  // 7.4 s and then 7.6 s enclose the end of the picture. The level key is stored only at that end,
  // not at the tap.
  Advance(7.4);
  EXPECT_TRUE(Active(menu.RacingLoading));
  EXPECT_FALSE(Prefs::HasKey(keys::LeveltoLoad));
  Advance(0.2);
  EXPECT_FALSE(Active(menu.RacingLoading));
  EXPECT_TRUE(IsPanelShown(menu.staticLoading));
  EXPECT_TRUE(IsPanelShown(menu.Race_Level_Selection));  // stays under the loading screen
  EXPECT_EQ(Prefs::GetInt(keys::LeveltoLoad), 27);
  EXPECT_EQ(ads.Count("ShowInterstitialAd"), 0);
  // The interstitial is requested during this second of the loading screen, and the scene changes
  // only after it, within the next quarter second.
  Advance(1.0);
  EXPECT_EQ(ads.Count("ShowInterstitialAd"), 1);
  EXPECT_EQ(ActiveScene(), kMenuScene);
  Advance(0.25);
  EXPECT_EQ(ActiveScene(), kGameplayScene);
}

TEST_F(MenuScene, TheFirstStartLoadsALevelWithoutAnInterstitial) {
  InstallAds();
  MainMenuManager& menu = LoadMenu();
  menu.MountainMode();
  const int before = ads.Count("ShowInterstitialAd");  // the first start's own request
  LevelButton(menu, 0)->onClick.Fire();
  EXPECT_EQ(Prefs::GetInt(keys::LeveltoLoad), 0);
  EXPECT_TRUE(IsPanelShown(menu.staticLoading));
  // Unlike the race list, the mountain list closes under the loading screen.
  EXPECT_FALSE(IsPanelShown(menu.Mountain_Level_Selection));
  // This path has neither the picture nor the second's wait for an interstitial, so a quarter
  // second is enough.
  Advance(0.25);
  EXPECT_EQ(ActiveScene(), kGameplayScene);
  EXPECT_EQ(ads.Count("ShowInterstitialAd"), before);
  EXPECT_TRUE(MainMenuManager::classic);  // survives the load for the gameplay scene
}

TEST_F(MenuScene, TheFreeDrivingCardClearsTheModeFlagsAndLoadsLevel25) {
  NotFirstStart();
  Prefs::SetInt(keys::Level(25), 1);
  InstallAds();
  MainMenuManager& menu = LoadMenu();
  // Both flags are set by hand, so finding them false afterwards shows that the card cleared them.
  MainMenuManager::classic = true;
  menu.Race = true;
  LevelButton(menu, 25)->onClick.Fire();
  EXPECT_FALSE(MainMenuManager::classic);
  EXPECT_FALSE(menu.Race);
  EXPECT_EQ(Prefs::GetInt(keys::LeveltoLoad), 25);
  EXPECT_TRUE(ads.Sent("Event_Free_ModeSelected"));
}

TEST_F(MenuScene, UnlockingCityLevel17ByTheRewardOpensOnlyThatLock) {
  NotFirstStart();
  InstallAds();
  MainMenuManager& menu = LoadMenu();
  menu.CityMode();
  EXPECT_FALSE(MainMenuManager::classic);
  EXPECT_FALSE(menu.Race);
  // This taps the lock's own button, which asks for the video; LevelButton would find the one on
  // its parent, which loads the level.
  menu.lockedLevel[17]->GetComponent<Button>()->onClick.Fire();
  // The tap only remembers the level; UnlockLevel later reads it from here.
  EXPECT_EQ(menu.leveltounlock, 17);
  EXPECT_EQ(ads->AwardIndex, 0);
  EXPECT_EQ(ads.Count("ShowRewardedVideoAd"), 1);
  EXPECT_TRUE(Active(menu.lockedLevel[17]));  // nothing before the reward is earned

  menu.UnlockLevel();  // the ad manager's reward
  // City mode has both flags off, which selects NewFocus; the check on Focus below shows that the
  // mountain key is left alone.
  EXPECT_EQ(Prefs::GetInt(keys::NewFocus), 17);
  EXPECT_EQ(Prefs::GetInt(keys::LeveltoLoad), 17);
  EXPECT_EQ(Prefs::GetInt(keys::Level(17)), 1);
  EXPECT_FALSE(Prefs::HasKey(keys::Focus));
  // Starts at 1, so level 0 is left out. Each other lock must still be on, and only 17 off.
  for (int n = 1; n < 30; ++n) EXPECT_EQ(Active(menu.lockedLevel[static_cast<size_t>(n)]), n != 17) << "level " << n;
  EXPECT_EQ(ActiveScene(), kMenuScene);  // the level is not loaded
}

TEST_F(MenuScene, TheUnlockVideoStoresTheFocusKeyOfTheOpenMode) {
  NotFirstStart();
  MainMenuManager& menu = LoadMenu();
  menu.MountainMode();
  // No ads are installed here, yet the level is still remembered, so UnlockLevel can be called
  // directly.
  menu.CallUnlockLevelAd(4);
  menu.UnlockLevel();
  EXPECT_EQ(Prefs::GetInt(keys::Focus), 4);
  // Opened straight from mountain mode, so the earlier mode must give way for 28 to land in
  // RaceFocus.
  menu.RaceMode();
  menu.CallUnlockLevelAd(28);
  menu.UnlockLevel();
  EXPECT_EQ(Prefs::GetInt(keys::RaceFocus), 28);
}

TEST_F(MenuScene, WithoutTheAdManagerTheUnlockVideoLogsAndTheLevelStaysLocked) {
  NotFirstStart();
  MainMenuManager& menu = LoadMenu();
  Log::TakeLines();
  menu.CallUnlockLevelAd(5);
  EXPECT_TRUE(Logged(Log::TakeLines(), "Ads not ready===============From menu Manager"));
  EXPECT_TRUE(Active(menu.lockedLevel[5]));
  // The missing key shows that asking for the video unlocks nothing by itself.
  EXPECT_FALSE(Prefs::HasKey(keys::Level(5)));
}

TEST_F(MenuScene, AnOutOfRangeLevelIsRefusedWithALogLine) {
  NotFirstStart();
  MainMenuManager& menu = LoadMenu();
  Log::TakeLines();
  // Three bad calls, one error line each: 30 is one past the last level, -1 is below the first,
  // and the last call has no argument.
  menu.CallOperation("_Load_Level", OperationArgs::array({30}));
  menu.CallOperation("CallUnlockLevelAd", OperationArgs::array({-1}));
  menu.CallOperation("_Load_Level", OperationArgs::array());
  EXPECT_EQ(ErrorLines().size(), 3u);
  // Longer than the racing test needs from the loading screen to the gameplay scene, so a load
  // begun by mistake would show.
  Advance(1.5);
  EXPECT_FALSE(Prefs::HasKey(keys::LeveltoLoad));
  EXPECT_EQ(ActiveScene(), kMenuScene);
}

}  // namespace
}  // namespace fh::testing
