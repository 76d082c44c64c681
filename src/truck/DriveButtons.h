#pragma once
// The drive panel on the gameplay scene's game canvas: the on-screen driving controls and the
// HUD. This is the part the level start needs: the class-wide control fields the vehicle
// controller reads, the scene references of the panel, and the values the level start writes
// (clock, fuel gauge, stops), the per-frame HUD (DriveButtonsHud.cpp), the controls'
// handlers (DriveButtonsControls.cpp) and the missions and messages: free-driving offers,
// wrong-way banner, pause, skip and star flash (DriveButtonsMessages.cpp), offered as named
// operations for the scene's buttons.
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fh {

class Animator;
class DashboardInputs;
class OnScreenInput;
class VehicleController;

class DriveButtons : public Component {
  FH_COMPONENT(DriveButtons)

 public:
  static constexpr int kForward = 1;  // LocalType values
  static constexpr int kReverse = 3;
  static constexpr float kDriveLever = 0.0f;  // `control` positions
  static constexpr float kReverseLever = 0.5f;
  static constexpr float kCruiseMinSpeed = 50;         // km/h: cruise offered above it
  static constexpr float kCruiseGasBelowRpm = 6000;    // hold the gas while the engine is below it
  static constexpr float kCruiseEaseFromRpm = 7000;    // ease the pedal from it
  static constexpr float kCruiseEasedGas = 0.5f;
  static constexpr float kHandbrakeDrag = 50;          // 1/s: the truck stops at once
  static constexpr float kHandbrakeRampStep = 0.02f;   // s between ramp steps
  static constexpr float kBrakeHoldDrag = 1, kRollingDrag = 0.025f;
  static constexpr float kFlashStep = 0.5f;            // s between headlight flash clicks

  // Named operations, bound in the constructor.
  static constexpr const char* kDrivingUI = "DrivingUI";
  static constexpr const char* kDriveTruck = "DriveTruck";
  static constexpr const char* kReverseTruck = "ReverseTruck";
  static constexpr const char* kCruseControlON = "CruseControlON";
  static constexpr const char* kCruseControlOFF = "CruseControlOFF";
  static constexpr const char* kCruiseButton = "CruiseButton";
  static constexpr const char* kChangeCamera = "ChangeCamera";
  static constexpr const char* kChangeControls = "ChangeControls";
  static constexpr const char* kPauseChangeControls = "PauseChangeControls";  // argument "Type"
  static constexpr const char* kApplyControlType = "ApplyControlType";  // the stored choice, now
  static constexpr const char* kIndicatorsRight = "IndicatorsRight";
  static constexpr const char* kIndicatorsLeft = "IndicatorsLeft";
  static constexpr const char* kIndicatorsStart = "IndicatorsStart";
  static constexpr const char* kHeadlights = "headlights";
  static constexpr const char* kDipper = "dipper";
  static constexpr const char* kViperAnimation = "ViperAnimation";
  static constexpr const char* kGUIAnimation = "GUIAnimation";
  static constexpr const char* kEnableCenter = "enable_centerdashboard";
  static constexpr const char* kHideCenter = "hide_centerdashboard";
  static constexpr const char* kHandbreakBtnPressed = "HandbreakBtnPressed";
  static constexpr const char* kBtnPressed = "BtnPressed";
  static constexpr const char* kBtnReleased = "BtnReleased";
  static constexpr const char* kHorn = "Horn";
  static constexpr const char* kMuteHorn = "Mute_Horn";
  static constexpr const char* kChangeMusic = "ChangeMusic";
  static constexpr const char* kPauseBtn = "PauseBtn";
  static constexpr const char* kStartMission = "StartMission";
  static constexpr const char* kNOMission = "NOMission";
  static constexpr const char* kCloseAllTriggers = "CloseAllTriggers";
  static constexpr const char* kOpenAllTriggers = "OpenAllTriggers";
  static constexpr const char* kStartMission_WrongMessage = "StartMission_WrongMessage";  // argument: the type
  static constexpr const char* kCoinAddition = "coinAddition";
  static constexpr const char* kMissionCompleted = "MissionCompleted";
  static constexpr const char* kRewardAd = "RewardAd";
  static constexpr const char* kSkipBtn = "skipBtn";
  static constexpr const char* kClosePopup = "closePopup";
  static constexpr const char* kRespawnFuntion = "respawnFuntion";
  static constexpr const char* kResetcar = "resetcar";
  static constexpr const char* kArmRespawnGroup = "ArmRespawnGroup";  // the current stop's group

  // Level 25's hub children the mission lists are filled from.
  static constexpr const char* kFreeModeTrigers = "FreeModeTrigers";
  static constexpr const char* kFreeModeMissions = "FreeModeMissions";

  // The message types of StartMission_WrongMessage.
  static constexpr const char* kMissionCompleteMessage = "StartMission";
  static constexpr const char* kWrongWayMessage = "WrongMesage";

  static constexpr float kPauseAdSeconds = 1.2f;      // interstitial request to pause panel
  static constexpr float kPauseFreezeSeconds = 0.5f;  // pause panel to time scale 0
  static constexpr float kWrongWayBlinkSeconds = 0.5f;
  static constexpr int kWrongWayFlashes = 3;
  static constexpr float kMapBannerSeconds = 5.0f;
  static constexpr float kOfferPauseSeconds = 20.0f;  // offer zones closed after a refusal
  static constexpr float kStarFlashSeconds = 2.5f;
  static constexpr float kRespawnArmDelay = 3.0f;     // s after the first frame, and after a stop
  static constexpr float kMissionReward = 100.0f;     // coins for a completed free-driving mission
  static constexpr int kMissionRewardDay = 0;         // the daily grant of those 100 coins

  // ---- class-wide, survive scene loads ----
  static inline DriveButtons* instance = nullptr;
  static inline int LocalType = kForward;  // direction of travel: 1 forward, 3 reverse
  static inline std::string ControlType;   // "Buttons", "Steering" or "Tilt"; empty until chosen
  static inline int Type = 0;              // 1 steering wheel, 2 buttons, 3 tilt

  // ---- driving controls ----
  Ref<SceneObject> gasButton, leftButton, rightButton;
  Ref<SceneObject> brakeButton, handbrakeButton, boostButton;
  Ref<SceneObject> steeringWheel;
  Ref<SceneObject> centerarrow, enablebutton, hidebutton, centerObj;
  Ref<Slider> control;  // gear lever: 0 drive, 0.5 reverse
  Ref<SceneObject> Drive, reverse;
  bool drive = true;

  // ---- HUD ----
  Ref<Text> levelTimerText, levelNumber, KMH;
  Ref<Text> PosTxt;  // the race position figure (races only)
  float levelTimer = 0;  // seconds left, from the level's data
  Ref<Slider> fule;      // fuel gauge; its maximum and value start at levelTimer
  float timer = 0;       // seconds driven
  int UI_totalStops = 0;
  int UI_stopsCounter = 0;
  Ref<SceneObject> currentControls;

  // ---- cruise, camera, lamps ----
  bool Curise = false;
  float OnSpeedBtnPressed = 0;
  float DefmaxSpeed = 0;
  Ref<Button> CuriseBtn;
  Ref<SceneObject> CuriseObject;
  int cameraIndex = 1;
  Ref<SceneObject> mainCamera;
  Ref<SceneObject> CameraBtn;
  bool ViperON = false;
  Ref<SceneObject> ViperObj;
  Ref<SceneObject> IndicatorR, IndicatorL, IndicatorR1, IndicatorL1;
  Ref<SceneObject> IndicatorBtnR, IndicatorBtnL;
  Ref<SceneObject> IndicatorMR, IndicatorML;
  bool IndicatorRT = false, IndicatorLT = false;
  bool Light_Status = false;
  Ref<Button> Dipper;
  bool down = false;
  Ref<SceneObject> Player;
  std::shared_ptr<RenderTexture> Img;  // rear view of race levels
  int LeveltoLoad = 0;
  bool EOnce = false;
  bool breakcount = false;

  // ---- missions and messages ----
  Ref<SceneObject> FreeModeT;                      // level 25: the free-mode trigger zones' parent
  std::vector<Ref<SceneObject>> FreeModeTriggers;  // its children; the offer zones among them
  Ref<SceneObject> FreeModeM;                      // level 25: the missions' parent
  std::vector<Ref<SceneObject>> FreeModeMissions;  // one per mission, inactive until taken
  int MissionNum = 0;                             // the mission offered last
  Ref<SceneObject> MissionBtn;                     // the offer's answer prompt
  Ref<SceneObject> message_Pop;                    // the offer pop-up
  Ref<Text> messageNum;                           // pending offers on the pop-up
  std::vector<Ref<SceneObject>> messages;          // offer messages, one per offer made
  Ref<Text> MissionMessage;                       // banner after accepting a mission
  Ref<SceneObject> MissionCompleteStars;
  Ref<Text> WrongWayMessage;
  Ref<SceneObject> respawn;                        // the current stop's respawn trigger set
  Ref<Animator> popup;                            // the pop-up closed by closePopup
  Ref<SceneObject> LapsComplete, FinalLap;         // lap banners of race levels

  DriveButtons();
  // Registers the panel and points the truck's vehicle controller at the panel's pedals,
  // steering buttons and wheel.
  void OnStart() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;
  // Clock, counter, cruise hold, cruise button and speed readout.
  void OnFrame() override;
  // The class-wide fields for the automation; the constructor calls it.
  static void RegisterStatics();
  // "{0}:{1:00}": whole minutes and the remaining whole seconds of `seconds`.
  static std::string FormatClock(float seconds);

  // ---- handlers ----
  void DrivingUI();
  void DriveTruck();
  void ReverseTruck();
  void CruseControlON();
  void CruseControlOFF();
  // The cruise button: engages cruise, or switches it off while engaged.
  void CruiseButton();
  // Switches cruise off through the cruise button's handlers when it is engaged.
  void CruiseRelease();
  void ChangeCamera();
  void ChangeControls();
  void PauseChangeControls(int type);
  // Takes the stored "controltype" into the controls now (after another switcher stored it).
  void ApplyControlType();
  void IndicatorsStart();
  void IndicatorsRight();
  void IndicatorsLeft();
  void headlights();
  void dipper();
  void ViperAnimation();
  void GUIAnimation();
  void enable_centerdashboard();
  void hide_centerdashboard();
  void HandbreakBtnPressed();
  void BtnPressed();
  void BtnReleased();
  void Horn();
  void Mute_Horn();
  void ChangeMusic();
  void PauseBtn();

  // ---- missions and messages ----
  void StartMission();
  void NOMission();
  void CloseAllTriggers();
  void OpenAllTriggers();
  // "StartMission": the mission-complete sequence; "WrongMesage": the wrong-way banner.
  void StartMission_WrongMessage(const std::string& type);
  void coinAddition();
  void MissionCompleted();
  void RewardAd();
  void skipBtn();
  void closePopup();
  // Level 25: the mission lists from the hub; every level but races: arms the respawn group of
  // the stop current on the first frame.
  void respawnFuntion();
  // Arms the respawn group of the stop current now (a later stop's, once it is active).
  void ArmRespawnGroup();
  // The respawn button: back to the last respawn trigger passed; in races, which have no
  // trigger groups, the upright reset instead.
  void resetcar();
  Sequence GamePause();
  Sequence MissionComplete();
  Sequence WrongWayBanner();

 private:
  void BindOperations();
  void BindMessageOperations();
  void LinkTruckControls();
  void ApplyStoredControlType();
  void MoveMarker(int element);
  void UpdateClock();
  void UpdateCounter();
  void UpdateCruise();
  VehicleController* Controller() const;
  DashboardInputs* Dashboard() const;
  OnScreenInput* GasInput() const;
  void SetTruckDrag(float drag);
  void SignalReset();
  // Turns one side's indicator lamps and flag on or off.
  void SetIndicator(bool right, bool on);
  Sequence Flash();
  Sequence HandbrakeRamp();
  Sequence StarFlash();
  Sequence MapBanner();
  Sequence OfferPause();
  void ShowPausePanel();
  void SetTriggers(bool active);
  void ArmRespawn(int stop);
  void FillFreeModeLists();
  void FinishMission();
  int acceptedMission_ = -1;  // the free-driving mission taken, until it is completed
  int pausing_ = 0;           // pause sequences running (at most one)

  mutable Ref<DashboardInputs> dashboard_;
  mutable Ref<SceneObject> dashboardTruck_;
};

}  // namespace fh
