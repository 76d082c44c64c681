// Moving between the menu's panels, the settings, the steering choice, links and the exit.
#include <glm/geometric.hpp>
#include <optional>

#include "level/SceneLookup.h"
#include "menu/MenuFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "progress/SavedDefaults.h"

namespace fh::testing {
namespace {

using level::IsPanelShown;

// Works the main menu's buttons by calling their handlers directly on the built scene, then reads
// back what changed: canvases shown, stored keys, recorded ad calls, opened links and the quit
// flag. The store is prepared first, because LoadMenu builds the scene and runs its first frame,
// and the menu picks up stored values then. Handlers run one after another on the same menu, so
// later checks in a test rely on the panels that earlier calls left. Tables of cases drive the
// level lists, the steering choice and the development reset.
struct BackCase {
  const char* name;
  void (MainMenuManager::*open)();
  void (MainMenuManager::*back)();
  Ref<Canvas> MainMenuManager::*list;
  const char* event;
};

class LevelListBack : public MenuScene, public ::testing::WithParamInterface<BackCase> {};

// Member pointers in the case let one body drive three lists. The Modes panel is checked after
// both calls, so opening a list must replace it and going back must bring it up again with its
// animator enabled.
TEST_P(LevelListBack, ReturnsToTheModePanelWithItsEvent) {
  const BackCase& c = GetParam();
  NotFirstStart();
  InstallAds();
  MainMenuManager& menu = LoadMenu();
  (menu.*c.open)();
  EXPECT_TRUE(IsPanelShown(menu.*c.list));
  EXPECT_FALSE(IsPanelShown(menu.Modes));
  (menu.*c.back)();
  EXPECT_FALSE(IsPanelShown(menu.*c.list));
  EXPECT_TRUE(IsPanelShown(menu.Modes));
  EXPECT_TRUE(menu.ModesAni->enabled());
  EXPECT_TRUE(ads.Sent(c.event));
}

// The racing list sends the City list's event name.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, LevelListBack,
    ::testing::Values(BackCase{"Mountain", &MainMenuManager::MountainMode,
                               &MainMenuManager::Mountain_Selection_Back_Btn,
                               &MainMenuManager::Mountain_Level_Selection, "MountainMode_Back_Btn"},
                      BackCase{"City", &MainMenuManager::CityMode, &MainMenuManager::CitySelection_Back_Btn,
                               &MainMenuManager::City_Level_Selection, "City_Modes_Back_Btn"},
                      BackCase{"Racing", &MainMenuManager::RaceMode, &MainMenuManager::RaceSelection_Back_Btn,
                               &MainMenuManager::Race_Level_Selection, "City_Modes_Back_Btn"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuScene, OpeningAListShowsTheShortCoverForThreeSecondsWithTheBanner) {
  NotFirstStart();
  InstallAds();
  MainMenuManager& menu = LoadMenu();
  ads.calls.clear();  // the daily reward panel hides the banner when the scene starts
  menu.CityMode();
  EXPECT_TRUE(IsPanelShown(menu.FakeLoading));
  EXPECT_EQ(ads.Count("ShowRectBannerAd"), 1);
  EXPECT_TRUE(ads.Sent("City_ModeSelected"));
  // 3.1 s is 186 frames of 1/60 s, just past the cover's three seconds. The single hide counted
  // below belongs to the cover because the calls made at scene start were cleared.
  Advance(3.1);
  EXPECT_FALSE(IsPanelShown(menu.FakeLoading));
  EXPECT_FALSE(menu.FakeLoadingAni->enabled());
  EXPECT_EQ(ads.Count("HideRectBannerAd"), 1);
}

TEST_F(MenuScene, TheExitDialogOpensFromBackAndNoReturnsToTheMainMenu) {
  NotFirstStart();
  MainMenuManager& menu = LoadMenu();
  menu.MainMenu_BackBtn();
  EXPECT_TRUE(IsPanelShown(menu.Exitpanel));
  EXPECT_FALSE(IsPanelShown(menu.mainMenuPanel));
  // Time is frozen by hand so that the 1 read after Exit_No must come from the handler.
  Time::timeScale = 0;
  menu.Exit_No();
  EXPECT_FALSE(IsPanelShown(menu.Exitpanel));
  EXPECT_TRUE(IsPanelShown(menu.mainMenuPanel));
  EXPECT_TRUE(Active(menu.mainMenuAni));
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(Application::quitRequested());
  menu.Exit_Yes();
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MenuScene, StoredAudioSettingsAreRestoredWhenTheMenuWakes) {
  NotFirstStart();
  Prefs::SetInt(keys::New, 1);
  // Both keys hold 1 for off: the music source then wakes at volume 0 and the sound object
  // inactive. The ON buttons are the ones shown while a setting is off; musicON stores 0 and swaps
  // the two faces.
  Prefs::SetInt(keys::MusicsOff, 1);
  Prefs::SetInt(keys::Sound, 1);
  MainMenuManager& menu = LoadMenu();
  EXPECT_EQ(menu.musicObj->GetComponent<AudioSource>()->volume(), 0);
  EXPECT_TRUE(Active(menu.MusicBtnON));
  EXPECT_FALSE(Active(menu.MusicBtnOff));
  EXPECT_FALSE(Active(menu.SoundObj));
  EXPECT_TRUE(Active(menu.SoundBtnON));
  EXPECT_FALSE(Active(menu.SoundBtnOff));

  menu.musicON();
  EXPECT_EQ(menu.musicObj->GetComponent<AudioSource>()->volume(), 1);
  EXPECT_EQ(Prefs::GetInt(keys::MusicsOff), 0);
  EXPECT_FALSE(Active(menu.MusicBtnON));
  EXPECT_TRUE(Active(menu.MusicBtnOff));
  menu.soundON();
  EXPECT_TRUE(Active(menu.SoundObj));
  EXPECT_EQ(Prefs::GetInt(keys::Sound), 1);  // the menu's sound switch is not stored
}

// The two ways in differ: settingPanalShow leaves the main menu visible, _SettingsBtn hides it.
// setting_backBtn closes the settings and doesn't touch the main menu, so after the second round
// it is still hidden.
TEST_F(MenuScene, SettingsOpenOverTheMainMenuAndCloseWithoutShowingIt) {
  NotFirstStart();
  MainMenuManager& menu = LoadMenu();
  menu.settingPanalShow();
  EXPECT_TRUE(IsPanelShown(menu.settingsPanel));
  EXPECT_TRUE(IsPanelShown(menu.mainMenuPanel));
  menu.setting_backBtn();
  EXPECT_FALSE(IsPanelShown(menu.settingsPanel));
  menu._SettingsBtn();
  EXPECT_TRUE(IsPanelShown(menu.settingsPanel));
  EXPECT_FALSE(IsPanelShown(menu.mainMenuPanel));
  menu.setting_backBtn();
  EXPECT_FALSE(IsPanelShown(menu.mainMenuPanel));
}

struct ControlCase {
  int controlType;
  std::optional<std::string> stored;
  int button;  // the marker's button, -1: not moved
};

class SteeringChoice : public MenuScene, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(SteeringChoice, StoresTheInputAndMovesTheMarker) {
  const ControlCase& c = GetParam();
  NotFirstStart();
  MainMenuManager& menu = LoadMenu();
  Advance(kFrame);  // laid out: world positions are screen positions
  // Read after the layout frame; taken earlier, the layout itself could shift the marker and the
  // cases that expect no movement would fail.
  const glm::vec3 before = menu.currentControls->transform()->position();
  menu.ControlSelection(c.controlType);
  EXPECT_EQ(progress::ControlType(), c.stored);
  const glm::vec3 after = menu.currentControls->transform()->position();
  if (c.button < 0)
    EXPECT_EQ(after, before);
  else
    EXPECT_LT(glm::distance(after, menu.controlsBtn[static_cast<size_t>(c.button)]->transform()->position()), 1e-3f);
}

// The type isn't the button's index: 1 goes with button 1, 2 with button 0 and 3 with button 2.
// Types 0 and 4 lie on either side of that range, so nothing is stored and the marker keeps its
// exact position.
INSTANTIATE_TEST_SUITE_P(MainMenu, SteeringChoice,
                         ::testing::Values(ControlCase{1, "steering", 1}, ControlCase{2, "button", 0},
                                           ControlCase{3, "tilt", 2}, ControlCase{4, std::nullopt, -1},
                                           ControlCase{0, std::nullopt, -1}));

TEST_F(MenuScene, RateUsOpensTheStorePageFromItsSettingAndRefusesOtherSchemes) {
  NotFirstStart();
  MainMenuManager& menu = LoadMenu();
  menu.RateUsBtn();
  EXPECT_TRUE(Active(menu.RateUs));
  menu._FiveOrFourStar();
  EXPECT_FALSE(Active(menu.RateUs));
  EXPECT_EQ(openedLinks, std::vector<std::string>{menu.links.storePage});

  menu.cplink();
  menu.cplinkVeldry();
  EXPECT_EQ(openedLinks.size(), 3u);
  menu.links.moreGames = "file:///etc/passwd";  // a bad setting is refused, not opened
  // Empties the log so that the one error counted below is from the refused link. The link count
  // stays at three: the store page and the two cplink calls.
  Log::TakeLines();
  menu._MoreGames();
  EXPECT_EQ(openedLinks.size(), 3u);
  EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(MenuScene, TheFortuneWheelAndTheRewardNoticeReplaceTheMainMenuForAWhile) {
  NotFirstStart();
  MainMenuManager& menu = LoadMenu();
  menu.SpinAndWinFnc();
  EXPECT_TRUE(Active(menu.SpinAndWin));
  EXPECT_FALSE(Active(menu.Maincamera));
  EXPECT_FALSE(IsPanelShown(menu.mainMenuPanel));

  menu.R_Notready();
  EXPECT_TRUE(Active(menu.RewardTimer));
  Advance(1.05);
  EXPECT_FALSE(Active(menu.RewardTimer));

  menu.disableAllPanels();
  for (Canvas* panel : {menu.mainMenuPanel.get(), menu.Vehical_Selection.get(), menu.settingsPanel.get(),
                        menu.Modes.get(), menu.Mountain_Level_Selection.get(), menu.City_Level_Selection.get(),
                        menu.staticLoading.get(), menu.Exitpanel.get()})
    EXPECT_FALSE(IsPanelShown(panel)) << panel->sceneObject()->name;
}

struct ResetCase {
  bool devShortcuts;
  bool cleared;
};

class DevelopmentReset : public MenuScene, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(DevelopmentReset, HoldingLClearsOwnershipAndTheBalanceOnlyInDevelopment) {
  NotFirstStart();
  for (int n = 1; n <= 7; ++n) Prefs::SetInt(keys::Car(n), 1);
  Prefs::SetFloat(keys::TotalCashEarned, 500);
  LoadMenu();
  // Set after the load, just before the key goes down; the fixture puts the static flag back to
  // false for the next test. The key is released after the frame that sees it.
  MainMenuManager::devShortcuts = GetParam().devShortcuts;
  Input::FeedKey(KeyCode::L, true);
  Advance(kFrame);
  Input::FeedKey(KeyCode::L, false);
  const bool cleared = GetParam().cleared;
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(Prefs::GetInt(keys::Car(n)), cleared ? 0 : 1) << n;
  EXPECT_EQ(Prefs::GetFloat(keys::TotalCashEarned), cleared ? 0 : 500);
  EXPECT_EQ(MainMenuManager::totalCashEarned, 500);  // the balance in memory is left alone
  // Car 0 is owned in both cases, since the menu writes that key again in its frames; that is why
  // the loops start at 1.
  EXPECT_EQ(Prefs::GetInt(keys::Car(0)), 1);
}

INSTANTIATE_TEST_SUITE_P(MainMenu, DevelopmentReset, ::testing::Values(ResetCase{false, false}, ResetCase{true, true}));

}  // namespace
}  // namespace fh::testing
