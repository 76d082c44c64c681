/*
 * Runs the main-menu scene by switching panels and passing the player's choices on through stored
 * settings. The constructor binds operation names to methods, OnCreate restores music and sound,
 * and OnStart rebuilds the completion and lock displays before it starts the garage. Button
 * operations then swap panels, often beneath a loading cover that a delayed call takes away. The
 * chosen level reaches the next scene as LeveltoLoad, written by LoadLevelSequence before
 * WaitToLoadScene runs. The mode flags classic and Race, set when a level list opens, later decide
 * which focus key UnlockLevel writes.
 */
#include "menu/MainMenuManager.h"


// Sections: creation and start - every frame - displays - navigation - loading a level -
// unlock by video - settings - side panels - operations table - inspection.

#include <string>

#include "ads/AdsManager.h"
#include "level/LevelCatalogue.h"
#include "level/SceneLookup.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/system/Application.h"
#include "progress/Keys.h"
#include "progress/SavedDefaults.h"

namespace fh {

using level::HidePanel;
using level::SetActive;
using level::SetEnabled;
using level::ShowPanel;

namespace {

// Accepts 0 to kLevelCount - 1. Level numbers arrive as operation arguments, so they are checked
// here before they are used to build a key; the operation's name goes into the log line.
bool IsLevelIndex(int index, std::string_view operation) {
  if (index >= 0 && index < level::kLevelCount) return true;
  Log::Error("MainMenuManager." + std::string(operation) + ": no level " + std::to_string(index));
  return false;
}

void SetLabel(Text* label, int value) {
  if (label) label->text = std::to_string(value);
}

// Returns null both for an index outside the list and for an entry left unset, so callers can pass
// fixed indices even when a scene fills the list only partly.
SceneObject* At(const std::vector<Ref<SceneObject>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

}  // namespace

// ---- creation and start ------------------------------------------------------------------

MainMenuManager::MainMenuManager() {
  BindOperations();
  BindGarageOperations();
  RegisterStatics();
}

// Static, so the class-wide fields can be registered without a menu object.
void MainMenuManager::RegisterStatics() {
  ExposeSingleton(instance);
  Inspection::RegisterStatic("MainMenuManager", [](Inspector& in) {
    in.Field("classic", classic);
    in.Field("totalCashEarned", totalCashEarned);
    in.Field("devShortcuts", devShortcuts);
  });
}

void MainMenuManager::OnCreate() {
  TakeSingleton(instance, this);
  ReportMissingReferences();
  // New works as a marker: while it is 0 the two switches get their defaults, sound on and music
  // on, and it is then set to 1 so that later starts keep the player's choice.
  if (Prefs::GetInt(keys::New) == 0) {
    Prefs::SetInt(keys::Sound, 0);
    Prefs::SetInt(keys::MusicsOff, 0);
    Prefs::SetInt(keys::New, 1);
  }
  // The stored flag has the opposite sense to the argument of _SoundSettings: MusicsOff 0 calls it
  // with 1 (music on), MusicsOff 1 calls it with 0.
  const int musicsOff = Prefs::GetInt(keys::MusicsOff);
  if (musicsOff == 0)
    _SoundSettings(1);
  else if (musicsOff == 1)
    _SoundSettings(0);
  // Here too 0 means on. With 0, SoundObj is active, effects are heard and SoundBtnOff is shown;
  // with 1 all of it is reversed. Another value leaves the scene's own state as it is.
  const int sound = Prefs::GetInt(keys::Sound);
  if (sound == 0 || sound == 1) {
    SetActive(SoundObj, sound == 0);
    AudioListener::set_effectsOff(sound == 1);
    SetActive(SoundBtnOff, sound == 0);
    SetActive(SoundBtnON, sound == 1);
  }
}

// One line per scene reference left unset; the steps that use it are skipped.
void MainMenuManager::ReportMissingReferences() {
  Json fields;
  // Inspect fills the JSON object through this lister, so the check covers exactly the fields
  // Inspect names. A new reference has to be added there to be reported when unset.
  Inspector lister = Inspector::Lister(fields);
  Inspect(lister);
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    if (it.value().is_null()) Log::Error(sceneObject()->name + ": MainMenuManager." + it.key() + " is not set");
    // The vectors come out as arrays; their empty slots are reported one by one with the index,
    // for example "lockedLevel[3] is not set".
    if (!it.value().is_array()) continue;
    for (size_t i = 0; i < it.value().size(); ++i)
      if (it.value()[i].is_null())
        Log::Error(sceneObject()->name + ": MainMenuManager." + it.key() + "[" + std::to_string(i) +
                        "] is not set");
  }
}

void MainMenuManager::OnStart() {
  // Kept in a local because NewUser is written further down, and both tests in this method must
  // act on the same answer.
  const bool firstStart = progress::IsFirstStart();
  if (!firstStart) {
    levelNoCmp = Prefs::GetInt(keys::LevelcompleteNew);
    // Covers level 0, which the loop in LevelCompleteCriteria leaves out. On a fresh object a is
    // still 1 here, so the stored Mountain count becomes 1; LevelCompleteCriteria then counts up
    // from there, which is why this comes first.
    if (Prefs::GetInt(keys::Levelclear) == 1 && levelNoCmp <= 0) {
      SetActive(At(levelComplete, 0), true);
      Prefs::SetInt(keys::level1, 1);
      Prefs::SetInt(keys::M_Levelcomplete, a);
      RefreshMountainCount();
    }
    LevelCompleteCriteria();
  } else {
    Prefs::SetInt(keys::NewUser, 0);
    FreeMode = true;
    rewardonce = true;
  }
  ShowMainMenu();
  if (firstStart) {
    if (AdsManager* ads = AdsManager::Instance) ads->ShowInterstitialAd();
    // The daily reward panel opens by itself when a reward is waiting.
    rewardonce = false;
  }
  // Level 0 is open from the start. LevelLockUnlockCriteria begins at index 1 and does not look at
  // this key.
  Prefs::SetInt(keys::Level(0), 1);
  LevelLockUnlockCriteria();
  // The stored balance replaces whatever the static field still held from before, so coins that
  // were not saved by now drop out of the display.
  totalCashEarned = Prefs::GetFloat(keys::TotalCashEarned);
  AudioListener::set_pause(false);
  // Broader than the test in OnCreate: any stored value except 1 counts as music on, and
  // _SoundSettings then writes it back as 0.
  if (Prefs::GetInt(keys::MusicsOff) != 1) _SoundSettings(1);
  GarageStart();
  // Delayed calls go by operation name, so each name used this way also needs its Bind in
  // BindOperations.
  CallLater(kDisableLoading, kStartCoverSeconds);
  AdsManager::Send("Event_Main_Menu");
}

void MainMenuManager::OnDestroy() {
  LeaveSingleton(instance, this);
}

// ---- every frame --------------------------------------------------------------------------

void MainMenuManager::OnFrame() {
  // Truck and trailer 0 are always owned. Written only when missing: the same result without
  // a store write every frame.
  if (Prefs::GetInt(keys::Car(0)) != 1) Prefs::SetInt(keys::Car(0), 1);
  if (devShortcuts && Input::GetKey(KeyCode::L)) DevelopmentReset();
  WriteCoinLabels();
  GarageFrame();
}

// Runs every frame, so a change to totalCashEarned shows up without the code that made it touching
// a label. The cast drops the fraction: 1250.9 shows as 1250.
void MainMenuManager::WriteCoinLabels() {
  const int coins = static_cast<int>(totalCashEarned);
  SetLabel(totalCashEarnedText, coins);
  SetLabel(MtotalCashEarnedText, coins);
  SetLabel(ModetotalCashEarnedText, coins);
}

// Clears the garage's ownership and the stored balance while L is held (development builds).
void MainMenuManager::DevelopmentReset() {
  // The prefix comes from the member car, so the keys cleared follow its current value. Counting
  // starts at 1 because item 0 is always owned.
  for (int n = 1; n <= kOwnershipKeysReset; ++n) Prefs::SetInt(keys::Indexed(car, n), 0);
  Prefs::SetFloat(keys::TotalCashEarned, 0);
  Prefs::SetInt(keys::TotalXpsEarned, 0);
}

// ---- displays -----------------------------------------------------------------------------

void MainMenuManager::LevelLockUnlockCriteria() {
  // Ascending order matters: each open level overwrites lastlevel, so the highest one remains.
  // With levels 1, 2 and 5 open it ends as 5; with none open it keeps its old value. Locks are
  // only removed here, not put back.
  for (int i = 1; i < static_cast<int>(lockedLevel.size()); ++i) {
    if (Prefs::GetInt(keys::Level(i)) != 1) continue;
    Prefs::SetInt(keys::lastlevel, i);
    SetActive(At(lockedLevel, i), false);
  }
}

void MainMenuManager::LevelCompleteCriteria() {
  if (Prefs::GetInt(keys::level1) == 1) SetActive(At(levelComplete, 0), true);
  // The counters go on from their current values, so this is meant to run once per object; a
  // second run would count the same levels again. On a fresh object with levels 1 and 2 completed,
  // a goes 1, 2, 3 and the Mountain label shows 3, level 0 included. A group without a completed
  // level in this loop keeps its stored count and label untouched.
  for (int i = 1; i < static_cast<int>(levelComplete.size()); ++i) {
    if (Prefs::GetInt(keys::LevelCmp(i)) != 1) continue;
    SetActive(At(levelComplete, i), true);
    if (i <= level::kLastMountainLevel) {
      Prefs::SetInt(keys::M_Levelcomplete, ++a);
      RefreshMountainCount();
    } else if (i <= level::kLastCountedCityLevel) {
      Prefs::SetInt(keys::C_Levelcomplete, ++b);
      // The level ranges are tested from low to high, so this branch only sees levels above the
      // Mountain ones. An index that fits none of the three ranges still gets its completion mark
      // but adds to no count.
      RefreshCityCount();
    } else if (i >= level::kFreeDrivingLevel && i <= level::kLastCountedRaceLevel) {
      Prefs::SetInt(keys::R_Levelcomplete, ++c);
      RefreshRaceCount();
    }
  }
}

// Reads the count back from the store instead of trusting the member, so that a, the label and the
// stored value agree afterwards. The City and racing versions work the same way.
void MainMenuManager::RefreshMountainCount() {
  a = Prefs::GetInt(keys::M_Levelcomplete);
  SetLabel(MountainComp, a);
}

void MainMenuManager::RefreshCityCount() {
  b = Prefs::GetInt(keys::C_Levelcomplete);
  SetLabel(CityComp, b);
}

void MainMenuManager::RefreshRaceCount() {
  c = Prefs::GetInt(keys::R_Levelcomplete);
  SetLabel(RaceComp, c);
}

// ---- navigation ---------------------------------------------------------------------------

void MainMenuManager::ShowMainMenu() {
  ShowPanel(mainMenuPanel);
  SetActive(mainMenuAni, true);
}

void MainMenuManager::HideMainMenu() {
  HidePanel(mainMenuPanel);
  SetActive(mainMenuAni, false);
}

void MainMenuManager::ShowFakeLoading() {
  ShowPanel(FakeLoading);
  SetEnabled(FakeLoadingAni, true);
}

// Takes away the cover together with the banner that _PlayBtn and OpenLevelList show with it, so
// one delayed call is all the clean-up they need.
void MainMenuManager::HideFakeLoadig() {
  if (AdsManager* ads = AdsManager::Instance) ads->HideRectBannerAd();
  HidePanel(FakeLoading);
  SetEnabled(FakeLoadingAni, false);
}

void MainMenuManager::DisableLoading() {
  HidePanel(staticLoading);
  SetEnabled(staticLoadingAni, false);
}

void MainMenuManager::_MainMenuPlayBtn() { AdsManager::Send("Event_PlayBtn"); }

void MainMenuManager::_PlayBtn() {
  // The cover goes up first and the panels are swapped beneath it. The garage is therefore already
  // in place when HideFakeLoadig runs three seconds later.
  ShowFakeLoading();
  if (AdsManager* ads = AdsManager::Instance) ads->ShowRectBannerAd();
  CallLater(kHideFakeLoadig, kFakeLoadingSeconds);
  HideMainMenu();
  ShowPanel(Vehical_Selection);
  SetEnabled(Vehical_SelectionAni, true);
  AdsManager::Send("Event_Garage_Selection");
}

// Shared by the three modes, which differ in list, event name and flags. At most one of mountain
// and race is true; City passes false for both.
void MainMenuManager::OpenLevelList(Canvas* list, const char* eventName, bool mountain, bool race) {
  ShowFakeLoading();
  if (AdsManager* ads = AdsManager::Instance) ads->ShowRectBannerAd();
  AdsManager::Send(eventName);
  CallLater(kHideFakeLoadig, kFakeLoadingSeconds);
  HidePanel(Modes);
  SetEnabled(ModesAni, false);
  ShowPanel(list);
  // classic is static and outlives this object, while Race is a member and is lost when the menu
  // scene goes.
  classic = mountain;
  Race = race;
}

void MainMenuManager::MountainMode() { OpenLevelList(Mountain_Level_Selection, "MountainModeSelected", true, false); }
void MainMenuManager::CityMode() { OpenLevelList(City_Level_Selection, "City_ModeSelected", false, false); }
void MainMenuManager::RaceMode() { OpenLevelList(Race_Level_Selection, "Race_ModeSelected", false, true); }

void MainMenuManager::freemode() {
  classic = false;
  Race = false;
}

void MainMenuManager::Modes_BackBtn() {
  HidePanel(Modes);
  SetEnabled(ModesAni, false);
  ShowPanel(Vehical_Selection);
  SetEnabled(Vehical_SelectionAni, true);
  // Shows the stored balance at once; from the next frame on WriteCoinLabels fills the same labels
  // from totalCashEarned.
  const int stored = static_cast<int>(Prefs::GetFloat(keys::TotalCashEarned));
  SetLabel(totalCashEarnedText, stored);
  SetLabel(MtotalCashEarnedText, stored);
  if (AdsManager* ads = AdsManager::Instance) ads->ShowInterstitialAd();
}

void MainMenuManager::BackToModes(Canvas* list, const char* eventName) {
  HidePanel(list);
  ShowPanel(Modes);
  SetEnabled(ModesAni, true);
  AdsManager::Send(eventName);
}

void MainMenuManager::Mountain_Selection_Back_Btn() { BackToModes(Mountain_Level_Selection, "MountainMode_Back_Btn"); }
void MainMenuManager::CitySelection_Back_Btn() { BackToModes(City_Level_Selection, "City_Modes_Back_Btn"); }
// The racing list sends the City list's event name: that is the name the reports know.
void MainMenuManager::RaceSelection_Back_Btn() { BackToModes(Race_Level_Selection, "City_Modes_Back_Btn"); }

void MainMenuManager::MainMenu_BackBtn() {
  HidePanel(mainMenuPanel);
  ShowPanel(Exitpanel);
}

void MainMenuManager::Exit_Yes() { Application::Quit(); }

void MainMenuManager::Exit_No() {
  HidePanel(Exitpanel);
  ShowMainMenu();
  if (AdsManager* ads = AdsManager::Instance) ads->HideRectBannerAd();
  // The time scale is global, so it is put back to normal speed here, whatever it was while the
  // dialog was open.
  Time::timeScale = 1;
}

// ---- loading a level ----------------------------------------------------------------------

void MainMenuManager::_Load_Level(int LevelNo) {
  // Checked before the sequence starts, so a bad number leaves the panels and LeveltoLoad
  // unchanged.
  if (!IsLevelIndex(LevelNo, "_Load_Level")) return;
  StartSequence(LoadLevelSequence(LevelNo));
}

Sequence MainMenuManager::LoadLevelSequence(int levelNo) {
  // Only racing levels pause here, with their picture on screen for 7.5 seconds; the rest goes on
  // without a wait. Nothing is stored until the wait is over.
  if (level::IsRace(levelNo)) {
    SetActive(RacingLoading, true);
    co_await Wait(kRacingPictureSeconds);
  } else {
    Log::Info("loading scene -3");
    Log::Info("loading scene = LevelNo " + std::to_string(levelNo));
  }
  HidePanel(Mountain_Level_Selection);
  HidePanel(City_Level_Selection);
  // Has to be stored before the scene changes: WaitToLoadScene passes no level number, so this key
  // is what carries the choice.
  Prefs::SetInt(keys::LeveltoLoad, levelNo);
  if (levelNo == level::kFreeDrivingLevel) AdsManager::Send("Event_Free_ModeSelected");
  Log::Info("loading scene = LevelNo " + std::to_string(levelNo));
  SetActive(RacingLoading, false);
  // ShowPanel enables only the canvas and its raycaster, which shows nothing on an inactive
  // object, so the object itself is activated first.
  if (staticLoading) staticLoading->sceneObject()->SetActive(true);
  ShowPanel(staticLoading);
  SetEnabled(staticLoadingAni, true);
  // On the very first start the scene load follows after 0.2 seconds. Otherwise waitfor1 comes in
  // between: 1 second, the interstitial, then 0.2 seconds, so about 1.2 in total, or about 8.7 for
  // a racing level with its picture.
  if (FreeMode)
    CallLater(kWaitToLoadScene, kBeforeSceneLoadSeconds);
  else
    CallLater(kWaitfor1, kBeforeInterstitialSeconds);
}

void MainMenuManager::waitfor1() {
  Log::Info("loading scene -1");
  if (AdsManager* ads = AdsManager::Instance) ads->ShowInterstitialAd();
  CallLater(kWaitToLoadScene, kBeforeSceneLoadSeconds);
}

// Loads whichever scene comes next in the build order, so the gameplay scene has to stand directly
// after the menu.
void MainMenuManager::WaitToLoadScene() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1); }

// ---- unlock by video ----------------------------------------------------------------------

void MainMenuManager::CallUnlockLevelAd(int levelNum) {
  if (!IsLevelIndex(levelNum, "CallUnlockLevelAd")) return;
  // Remembered because UnlockLevel takes no argument and runs as a separate operation. It is set
  // even when there is no ads manager and the method stops below.
  leveltounlock = levelNum;
  AdsManager* ads = AdsManager::Instance;
  if (!ads) {
    Log::Info("Ads not ready===============From menu Manager");
    return;
  }
  // Set before the video is requested, so the index is already in place when the ad call starts.
  ads->AwardIndex = 0;
  ads->ShowRewardedVideoAd();
}

void MainMenuManager::UnlockLevel() {
  if (!IsLevelIndex(leveltounlock, "UnlockLevel")) return;
  // classic is tested first, then Race, and with neither set the key is NewFocus. After CityMode,
  // for example, unlocking level 12 stores 12 under NewFocus.
  const std::string_view focusKey = classic ? keys::Focus : Race ? keys::RaceFocus : keys::NewFocus;
  Prefs::SetInt(focusKey, leveltounlock);
  Prefs::SetInt(keys::LeveltoLoad, leveltounlock);
  // The key keeps the level open at later starts, while the next line removes the lock already on
  // screen. lastlevel is not written here; LevelLockUnlockCriteria brings it up to date at the
  // next start.
  Prefs::SetInt(keys::Level(leveltounlock), 1);
  SetActive(At(lockedLevel, leveltounlock), false);
}

// ---- settings -----------------------------------------------------------------------------

void MainMenuManager::_SettingsBtn() {
  HideMainMenu();
  ShowPanel(settingsPanel);
}

void MainMenuManager::settingPanalShow() {
  ShowPanel(settingsPanel);
  if (AdsManager* ads = AdsManager::Instance) ads->ShowRectBannerAd();
}

void MainMenuManager::setting_backBtn() {
  HidePanel(settingsPanel);
  if (AdsManager* ads = AdsManager::Instance) ads->HideRectBannerAd();
}

// Any status other than 0 means on. The choice is stored and the buttons are switched even when
// musicObj is unset. The visible button is the one for the opposite state: MusicBtnOff while music
// is on.
void MainMenuManager::_SoundSettings(int status) {
  const bool on = status != 0;
  // Music is silenced through its volume; the source itself is not stopped.
  if (AudioSource* music = musicObj ? musicObj->GetComponent<AudioSource>() : nullptr)
    music->set_volume(on ? 1.0f : 0.0f);
  Prefs::SetInt(keys::MusicsOff, on ? 0 : 1);
  SetActive(MusicBtnON, !on);
  SetActive(MusicBtnOff, on);
}

void MainMenuManager::musicON() { _SoundSettings(1); }
void MainMenuManager::musicOFF() { _SoundSettings(0); }
// The two switches have opposite senses: an active SoundObj means effects on, whereas the listener
// takes an "off" flag, hence true and then false.
void MainMenuManager::soundON() {
  SetActive(SoundObj, true);
  AudioListener::set_effectsOff(false);
}
void MainMenuManager::soundOFF() {
  SetActive(SoundObj, false);
  AudioListener::set_effectsOff(true);
}

// The operation's number is not the button's index: 1 is steering at index 1, 2 is button at index
// 0, 3 is tilt at index 2. An unknown number returns before anything is stored.
void MainMenuManager::ControlSelection(int controlType) {
  const char* stored = nullptr;
  int button = 0;
  switch (controlType) {
    case 1:
      stored = "steering", button = 1;
      break;
    case 2:
      stored = "button", button = 0;
      break;
    case 3:
      stored = "tilt", button = 2;
      break;
    default:
      return;
  }
  Prefs::SetString(keys::controltype, stored);
  SceneObject* chosen = At(controlsBtn, button);
  // The marker is moved onto the chosen button. If either object is missing, the choice above is
  // still stored.
  if (chosen && currentControls) currentControls->transform()->set_position(chosen->transform()->position());
}

void MainMenuManager::Tilt() {
  const float scales[3] = {kTiltOtherScale, kTiltSelectedScale, kTiltOtherScale};
  for (int i = 0; i < 3; ++i)
    if (SceneObject* b = At(controlsBtn, i)) b->transform()->set_localScale(glm::vec3(scales[i]));
}

// ---- side panels --------------------------------------------------------------------------

void MainMenuManager::RateUsBtn() { SetActive(RateUs, true); }
void MainMenuManager::RateUsClose() { SetActive(RateUs, false); }

void MainMenuManager::_FiveOrFourStar() {
  Application::OpenLink(links.storePage);
  SetActive(RateUs, false);
}

void MainMenuManager::_MoreGames() { Application::OpenLink(links.moreGames); }
void MainMenuManager::cplink() { Application::OpenLink(links.cplink); }
void MainMenuManager::cplinkVeldry() { Application::OpenLink(links.cplinkVeldry); }

void MainMenuManager::SpinAndWinFnc() {
  HideMainMenu();
  SetActive(SpinAndWin, true);
  SetActive(Maincamera, false);
}

void MainMenuManager::activeReward() {
  ShowPanel(DailyRewardParent);
  SetActive(DailyRewardParentchild, true);
}

void MainMenuManager::R_Notready() {
  Log::Info("rewards not ready");
  SetActive(RewardTimer, true);
  // The notice takes itself down after one second through R_Timer.
  CallLater(kR_Timer, kRewardTimerSeconds);
}

void MainMenuManager::R_Timer() { SetActive(RewardTimer, false); }

void MainMenuManager::disableAllPanels() {
  // HidePanel does not touch animators, so the panels that have one need a separate SetEnabled
  // call.
  HideMainMenu();
  HidePanel(Vehical_Selection);
  SetEnabled(Vehical_SelectionAni, false);
  HidePanel(settingsPanel);
  HidePanel(Modes);
  SetEnabled(ModesAni, false);
  HidePanel(Mountain_Level_Selection);
  HidePanel(City_Level_Selection);
  HidePanel(staticLoading);
  SetEnabled(staticLoadingAni, false);
  HidePanel(Exitpanel);
}

void MainMenuManager::_HideBannerMedium() {
  if (AdsManager* ads = AdsManager::Instance) ads->HideRectBannerAd();
}

// ---- operations table ---------------------------------------------------------------------

void MainMenuManager::BindOperations() {
  // Called from the constructor, so the names exist before OnCreate runs. The lambdas hold this,
  // so they are valid only while the object lives at the same address. The garage's operations are
  // bound separately in BindGarageOperations.
  Bind(kMainMenuPlayBtn, [this] { _MainMenuPlayBtn(); });
  Bind(kPlayBtn, [this] { _PlayBtn(); });
  Bind(kMountainMode, [this] { MountainMode(); });
  Bind(kCityMode, [this] { CityMode(); });
  Bind(kRaceMode, [this] { RaceMode(); });
  Bind(kFreemode, [this] { freemode(); });
  BindWithNumber(kLoad_Level, &MainMenuManager::_Load_Level);
  BindWithNumber(kCallUnlockLevelAd, &MainMenuManager::CallUnlockLevelAd);
  Bind(kUnlockLevel, [this] { UnlockLevel(); });
  Bind(kModes_BackBtn, [this] { Modes_BackBtn(); });
  Bind(kMountain_Selection_Back_Btn, [this] { Mountain_Selection_Back_Btn(); });
  Bind(kCitySelection_Back_Btn, [this] { CitySelection_Back_Btn(); });
  Bind(kRaceSelection_Back_Btn, [this] { RaceSelection_Back_Btn(); });
  Bind(kMainMenu_BackBtn, [this] { MainMenu_BackBtn(); });
  Bind(kExit_Yes, [this] { Exit_Yes(); });
  Bind(kExit_No, [this] { Exit_No(); });
  Bind(kSettingsBtn, [this] { _SettingsBtn(); });
  Bind(kSettingPanalShow, [this] { settingPanalShow(); });
  Bind(kSetting_backBtn, [this] { setting_backBtn(); });
  BindWithNumber(kSoundSettings, &MainMenuManager::_SoundSettings);
  Bind(kMusicON, [this] { musicON(); });
  Bind(kMusicOFF, [this] { musicOFF(); });
  Bind(kSoundON, [this] { soundON(); });
  Bind(kSoundOFF, [this] { soundOFF(); });
  BindWithNumber(kControlSelection, &MainMenuManager::ControlSelection);
  Bind(kTilt, [this] { Tilt(); });
  Bind(kRateUsBtn, [this] { RateUsBtn(); });
  Bind(kRateUsClose, [this] { RateUsClose(); });
  Bind(kFiveOrFourStar, [this] { _FiveOrFourStar(); });
  Bind(kMoreGames, [this] { _MoreGames(); });
  Bind(kCplink, [this] { cplink(); });
  Bind(kCplinkVeldry, [this] { cplinkVeldry(); });
  Bind(kSpinAndWinFnc, [this] { SpinAndWinFnc(); });
  Bind(kR_Notready, [this] { R_Notready(); });
  Bind(kDisableAllPanels, [this] { disableAllPanels(); });
  Bind(kHideBannerMedium, [this] { _HideBannerMedium(); });
  Bind(kShowMainMenu, [this] { ShowMainMenu(); });
  // Delayed calls (activeReward is also the daily reward entry's operation).
  Bind(kDisableLoading, [this] { DisableLoading(); });
  Bind(kHideFakeLoadig, [this] { HideFakeLoadig(); });
  Bind(kWaitfor1, [this] { waitfor1(); });
  Bind(kWaitToLoadScene, [this] { WaitToLoadScene(); });
  Bind(kActiveReward, [this] { activeReward(); });
  Bind(kR_Timer, [this] { R_Timer(); });
}

void MainMenuManager::BindWithNumber(const char* name, void (MainMenuManager::*operation)(int)) {
  // The lambda keeps the name as a bare pointer, so it must outlive the binding; the string
  // constants in the header do.
  Bind(name, [this, name, operation](const OperationArgs& args) {
    // Only the first argument is used and further ones are ignored. A missing or non-numeric
    // argument is logged and the method is not called, so it never runs with an invented number.
    if (args.is_array() && !args.empty() && args[0].is_number())
      (this->*operation)(args[0].get<int>());
    else
      Log::Error(std::string("MainMenuManager.") + name + ": needs a number argument");
  });
}

// ---- inspection ---------------------------------------------------------------------------

void MainMenuManager::Inspect(Inspector& in) {
  // The texts given here are also the names printed by ReportMissingReferences, so they should
  // match the members.
  in.Field("mainMenuPanel", mainMenuPanel);
  in.Field("mainMenuAni", mainMenuAni);
  in.Field("Vehical_Selection", Vehical_Selection);
  in.Field("Vehical_SelectionAni", Vehical_SelectionAni);
  in.Field("settingsPanel", settingsPanel);
  in.Field("Modes", Modes);
  in.Field("ModesAni", ModesAni);
  in.Field("Mountain_Level_Selection", Mountain_Level_Selection);
  in.Field("City_Level_Selection", City_Level_Selection);
  in.Field("Race_Level_Selection", Race_Level_Selection);
  in.Field("staticLoading", staticLoading);
  in.Field("staticLoadingAni", staticLoadingAni);
  in.Field("RacingLoading", RacingLoading);
  in.Field("FakeLoading", FakeLoading);
  in.Field("FakeLoadingAni", FakeLoadingAni);
  in.Field("FakeLoadingText", FakeLoadingText);
  in.Field("Exitpanel", Exitpanel);
  in.Field("RateUs", RateUs);
  in.Field("DailyRewardParent", DailyRewardParent);
  in.Field("DailyRewardParentchild", DailyRewardParentchild);
  in.Field("RewardTimer", RewardTimer);
  in.Field("SpinAndWin", SpinAndWin);
  in.Field("Maincamera", Maincamera);
  in.Field("GarageElements", GarageElements);
  in.Field("lockedLevel", lockedLevel);
  in.Field("levelComplete", levelComplete);
  in.Field("MountainComp", MountainComp);
  in.Field("CityComp", CityComp);
  in.Field("RaceComp", RaceComp);
  in.Field("musicObj", musicObj);
  in.Field("SoundObj", SoundObj);
  in.Field("MusicBtnON", MusicBtnON);
  in.Field("MusicBtnOff", MusicBtnOff);
  in.Field("SoundBtnON", SoundBtnON);
  in.Field("SoundBtnOff", SoundBtnOff);
  in.Field("controlsBtn", controlsBtn);
  in.Field("currentControls", currentControls);
  in.Field("links", links);
  in.Field("totalCashEarnedText", totalCashEarnedText);
  in.Field("MtotalCashEarnedText", MtotalCashEarnedText);
  in.Field("ModetotalCashEarnedText", ModetotalCashEarnedText);
  // Class-wide values go through a getter and a setter that capture nothing. Writing one here
  // changes it for the whole class, not just for this object.
  in.Property(
      "totalCashEarned", [] { return totalCashEarned; }, [](float v) { totalCashEarned = v; });
  in.Property(
      "classic", [] { return classic; }, [](bool v) { classic = v; });
  in.Field("Race", Race);
  in.Field("FreeMode", FreeMode);
  in.Field("rewardonce", rewardonce);
  in.Field("a", a);
  in.Field("b", b);
  in.Field("c", c);
  in.Field("levelNoCmp", levelNoCmp);
  in.Field("leveltounlock", leveltounlock);
  InspectGarage(in);
}

}  // namespace fh
