#pragma once
// The main-menu scene's controller: every panel of the menu (main menu, garage, mode choice,
// the three level lists, settings, exit dialog, rate-us, loading covers and the entries to the
// daily reward and the fortune wheel), the lock and completion displays of the level lists,
// loading a level, and the garage where trucks and trailers are browsed, bought and chosen.
// The menu half lives in MainMenuManager.cpp, the garage half in MainMenuGarage.cpp.
//
// Panels are shown by enabling their canvas and its graphic raycaster (drawn and touchable)
// and hidden by disabling both; the panel object stays active. A panel's animator is enabled
// with it, except mainMenuAni, an object made active and inactive with the main menu.
#include <string>
#include <vector>

#include "menu/MenuLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fh {

class CarsValues;

class MainMenuManager : public Component {
  FH_COMPONENT(MainMenuManager)

 public:
  // ---- named operations: what the menu's buttons call ----
  static constexpr const char* kMainMenuPlayBtn = "_MainMenuPlayBtn";
  static constexpr const char* kPlayBtn = "_PlayBtn";
  static constexpr const char* kMountainMode = "MountainMode";
  static constexpr const char* kCityMode = "CityMode";
  static constexpr const char* kRaceMode = "RaceMode";
  static constexpr const char* kFreemode = "freemode";
  static constexpr const char* kLoad_Level = "_Load_Level";
  static constexpr const char* kCallUnlockLevelAd = "CallUnlockLevelAd";
  static constexpr const char* kUnlockLevel = "UnlockLevel";
  static constexpr const char* kModes_BackBtn = "Modes_BackBtn";
  static constexpr const char* kMountain_Selection_Back_Btn = "Mountain_Selection_Back_Btn";
  static constexpr const char* kCitySelection_Back_Btn = "CitySelection_Back_Btn";
  static constexpr const char* kRaceSelection_Back_Btn = "RaceSelection_Back_Btn";
  static constexpr const char* kMainMenu_BackBtn = "MainMenu_BackBtn";
  static constexpr const char* kExit_Yes = "Exit_Yes";
  static constexpr const char* kExit_No = "Exit_No";
  static constexpr const char* kSettingsBtn = "_SettingsBtn";
  static constexpr const char* kSettingPanalShow = "settingPanalShow";
  static constexpr const char* kSetting_backBtn = "setting_backBtn";
  static constexpr const char* kSoundSettings = "_SoundSettings";
  static constexpr const char* kMusicON = "musicON";
  static constexpr const char* kMusicOFF = "musicOFF";
  static constexpr const char* kSoundON = "soundON";
  static constexpr const char* kSoundOFF = "soundOFF";
  static constexpr const char* kControlSelection = "ControlSelection";
  static constexpr const char* kTilt = "Tilt";
  static constexpr const char* kRateUsBtn = "RateUsBtn";
  static constexpr const char* kRateUsClose = "RateUsClose";
  static constexpr const char* kFiveOrFourStar = "_FiveOrFourStar";
  static constexpr const char* kMoreGames = "_MoreGames";
  static constexpr const char* kCplink = "cplink";
  static constexpr const char* kCplinkVeldry = "cplinkVeldry";
  static constexpr const char* kSpinAndWinFnc = "SpinAndWinFnc";
  static constexpr const char* kR_Notready = "R_Notready";
  static constexpr const char* kDisableAllPanels = "disableAllPanels";
  static constexpr const char* kHideBannerMedium = "_HideBannerMedium";
  // The garage's.
  static constexpr const char* kNext = "_Next";
  static constexpr const char* kPrevious = "_Previous";
  static constexpr const char* kSelect = "_Select";
  static constexpr const char* kTrailerFunc = "TrailerFunc";
  static constexpr const char* kPurchase = "_Purchase";
  static constexpr const char* kCross = "Cross";
  static constexpr const char* kAddCoins = "_AddCoins";
  static constexpr const char* kGerage_backBtn = "Gerage_backBtn";
  static constexpr const char* kSelectTrucks = "_SelectTrucks";
  static constexpr const char* kDayRewardTruckUnlock = "DayRewardTruckUnlock";
  // Delayed calls.
  static constexpr const char* kDisableLoading = "DisableLoading";
  static constexpr const char* kHideFakeLoadig = "HideFakeLoadig";
  static constexpr const char* kWaitfor1 = "waitfor1";
  static constexpr const char* kWaitToLoadScene = "WaitToLoadScene";
  static constexpr const char* kActiveReward = "activeReward";
  static constexpr const char* kR_Timer = "R_Timer";
  // The main menu shown with its animated entries (side panels return through it).
  static constexpr const char* kShowMainMenu = "ShowMainMenu";

  // ---- rules of the menu ----
  static constexpr int kOwnershipKeysReset = 7;  // the development reset clears Car1..Car7
  static constexpr float kRacingPictureSeconds = 7.5f;
  static constexpr float kStartCoverSeconds = 3.0f;
  static constexpr float kFakeLoadingSeconds = 3.0f;
  static constexpr float kBeforeInterstitialSeconds = 1.0f;
  static constexpr float kBeforeSceneLoadSeconds = 0.2f;
  static constexpr float kRewardTimerSeconds = 1.0f;
  static constexpr float kErrorMessageSeconds = 3.0f;
  static constexpr float kTiltSelectedScale = 0.4f;
  static constexpr float kTiltOtherScale = 0.3f;

  static inline MainMenuManager* instance = nullptr;
  // Mountain mode chosen; survives scene loads (the gameplay scene reads it).
  static inline bool classic = false;
  // The in-memory coin balance; keeps the value the menu last held after the menu is left,
  // so rewards granted in the gameplay scene add to it.
  static inline float totalCashEarned = 0;
  // Development shortcuts (the L-key reset), set by the app from --dev.
  static inline bool devShortcuts = false;

  // ---- panels ----
  Ref<Canvas> mainMenuPanel;
  Ref<SceneObject> mainMenuAni;
  Ref<Canvas> Vehical_Selection;
  Ref<Animator> Vehical_SelectionAni;
  Ref<Canvas> settingsPanel;
  Ref<Canvas> Modes;
  Ref<Animator> ModesAni;
  Ref<Canvas> Mountain_Level_Selection, City_Level_Selection, Race_Level_Selection;
  Ref<Canvas> staticLoading;
  Ref<Animator> staticLoadingAni;
  Ref<SceneObject> RacingLoading;
  Ref<Canvas> FakeLoading;
  Ref<Animator> FakeLoadingAni;
  Ref<Canvas> FakeLoadingText;
  Ref<Canvas> Exitpanel;
  Ref<SceneObject> RateUs;
  Ref<Canvas> DailyRewardParent;
  Ref<SceneObject> DailyRewardParentchild;
  Ref<SceneObject> RewardTimer;
  Ref<SceneObject> SpinAndWin;
  Ref<SceneObject> Maincamera;
  Ref<SceneObject> GarageElements;

  // ---- level lists, indexed by level index ----
  std::vector<Ref<SceneObject>> lockedLevel;    // inactive: level i is open
  std::vector<Ref<SceneObject>> levelComplete;  // active: level i completed
  Ref<Text> MountainComp, CityComp, RaceComp;

  // ---- settings ----
  Ref<SceneObject> musicObj;  // its AudioSource's volume is the music switch
  Ref<SceneObject> SoundObj;  // active: effects on
  Ref<SceneObject> MusicBtnON, MusicBtnOff, SoundBtnON, SoundBtnOff;
  std::vector<Ref<SceneObject>> controlsBtn;  // 0 buttons, 1 steering wheel, 2 tilt
  Ref<SceneObject> currentControls;
  MenuLinks links;

  // ---- coin labels: garage, main menu, mode panel ----
  Ref<Text> totalCashEarnedText, MtotalCashEarnedText, ModetotalCashEarnedText;

  // ---- state ----
  bool Race = false;
  bool FreeMode = false;    // the very first start: a level loads without the interstitial
  bool rewardonce = false;  // the very first start: the daily reward opens once
  int a = 1, b = 0, c = 0;  // completed Mountain (level 0 counted in advance), City, racing levels
  int levelNoCmp = 0;
  int leveltounlock = 0;

  // ---- garage ----
  std::vector<Ref<SceneObject>> objects;  // trucks, children of Trucks
  int activeObjectIndex = 0;
  std::vector<Ref<SceneObject>> trailerObjects;  // trailers, children of Trailers
  int activeObjectIndextrailer = 0;
  Ref<SceneObject> Trucks, Trailers;
  bool TruckPanel = true;
  std::string car = "Car";
  Ref<Text> purchasePrice;
  Ref<Text> vehicleName;  // the name of the item on show
  Ref<SceneObject> selectBtn, purchaseBtn, lockedImage, tryOnce;
  Ref<SceneObject> errorMessage;
  Ref<Slider> enigneVal, accValue, handlingValue, brakesVal;
  float e_Val = 0, a_Val = 0, h_Val = 0, b_Val = 0;  // shown
  float E_PV = 0, A_PV = 0, H_PV = 0, B_PV = 0;      // at the start of a change
  float E_CV = 0, A_CV = 0, H_CV = 0, B_CV = 0;      // of the item on show
  float timeElapsed = 0;
  float lerpDuration = 0.2f;  // seconds

  MainMenuManager();
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;
  // Registers the class-wide fields for the automation; the constructor calls it too.
  static void RegisterStatics();

  // ---- main menu and navigation ----
  void _MainMenuPlayBtn();
  void _PlayBtn();
  void MountainMode();
  void CityMode();
  void RaceMode();
  void freemode();
  void _Load_Level(int LevelNo);
  void CallUnlockLevelAd(int levelNum);
  void UnlockLevel();
  void Modes_BackBtn();
  void Mountain_Selection_Back_Btn();
  void CitySelection_Back_Btn();
  void RaceSelection_Back_Btn();
  void MainMenu_BackBtn();
  void Exit_Yes();
  void Exit_No();
  // ---- settings ----
  void _SettingsBtn();
  void settingPanalShow();
  void setting_backBtn();
  void _SoundSettings(int status);
  void musicON();
  void musicOFF();
  void soundON();
  void soundOFF();
  void ControlSelection(int controlType);
  void Tilt();
  // ---- side panels ----
  void RateUsBtn();
  void RateUsClose();
  void _FiveOrFourStar();
  void _MoreGames();
  void cplink();
  void cplinkVeldry();
  void SpinAndWinFnc();
  void activeReward();
  void R_Notready();
  void disableAllPanels();
  void _HideBannerMedium();
  // ---- displays ----
  void LevelLockUnlockCriteria();
  void LevelCompleteCriteria();

  // ---- garage ----
  void _Next();
  void _Previous();
  void _Select();
  void TrailerFunc();
  void _Purchase();
  void Cross();
  void _AddCoins();
  void Gerage_backBtn();
  void _SelectTrucks();
  void DayRewardTruckUnlock(int index);
  // The CarsValues of the item on show (the truck on the truck panel, else the trailer).
  CarsValues* ShownValues() const;

 private:
  void BindOperations();
  void BindGarageOperations();
  void InspectGarage(Inspector& in);
  void BindWithNumber(const char* name, void (MainMenuManager::*operation)(int));
  void ReportMissingReferences();
  // Delayed calls.
  void DisableLoading();
  void HideFakeLoadig();
  void waitfor1();
  void WaitToLoadScene();
  void R_Timer();
  Sequence LoadLevelSequence(int levelNo);

  void ShowMainMenu();
  void HideMainMenu();
  void ShowFakeLoading();
  void OpenLevelList(Canvas* list, const char* eventName, bool mountain, bool race);
  void BackToModes(Canvas* list, const char* eventName);
  void RefreshMountainCount();
  void RefreshCityCount();
  void RefreshRaceCount();
  void WriteCoinLabels();
  void DevelopmentReset();

  // Garage.
  void GarageStart();
  void GarageFrame();
  void UpdatePriceLabel();
  void UpdateBars();
  void UpdateGarageButtons();
  void Browse(int step);
  void SetBarTargets(const CarsValues* values);
  Sequence HideErrorMessageLater();
};

}  // namespace fh
