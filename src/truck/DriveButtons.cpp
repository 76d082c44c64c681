/*
 * Sets up the drive panel and ties it to the current truck. The constructor binds the named
 * operations and exposes the class-wide fields; OnStart then claims the singleton, links the
 * on-screen controls to the truck's controller, copies starting values from the game manager and
 * schedules the delayed steps. The truck is reached through GameManager on each lookup, and the
 * helpers here do nothing or return null while there is none. OnDestroy gives up the singleton and
 * the engine hook together.
 */
#include "truck/DriveButtons.h"

#include "kit/VehicleSelection.h"
#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "menu/Pause_Panel.h"
#include "platform/anim/Animator.h"
#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/vehicle/CameraManager.h"
#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/OnScreenSteeringWheel.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/Keys.h"

namespace fh {

namespace {

constexpr const char* kVehicleSelectionScene = VehicleSelection::kShowroomScene;
constexpr float kIndicatorsDelay = 2.0f;  // s after the first frame

}  // namespace

DriveButtons::DriveButtons() {
  RegisterStatics();
  BindOperations();
}

void DriveButtons::BindOperations() {
  Bind(kDrivingUI, [this] { DrivingUI(); });
  Bind(kDriveTruck, [this] { DriveTruck(); });
  Bind(kReverseTruck, [this] { ReverseTruck(); });
  Bind(kCruseControlON, [this] { CruseControlON(); });
  Bind(kCruseControlOFF, [this] { CruseControlOFF(); });
  Bind(kCruiseButton, [this] { CruiseButton(); });
  Bind(kChangeCamera, [this] { ChangeCamera(); });
  Bind(kChangeControls, [this] { ChangeControls(); });
  Bind(kPauseChangeControls, [this](const OperationArgs& args) {
    // The arguments arrive as loosely typed data, so the type is checked before the conversion:
    // [2] is accepted, while an empty list, [2.5] or ["2"] is logged and changes nothing.
    if (args.is_array() && !args.empty() && args[0].is_number_integer()) {
      PauseChangeControls(args[0].get<int>());
    } else {
      Log::Error("DriveButtons: PauseChangeControls needs a whole-number type");
    }
  });
  Bind(kApplyControlType, [this] { ApplyControlType(); });
  Bind(kIndicatorsStart, [this] { IndicatorsStart(); });
  Bind(kIndicatorsRight, [this] { IndicatorsRight(); });
  Bind(kIndicatorsLeft, [this] { IndicatorsLeft(); });
  Bind(kHeadlights, [this] { headlights(); });
  Bind(kDipper, [this] { dipper(); });
  Bind(kViperAnimation, [this] { ViperAnimation(); });
  Bind(kGUIAnimation, [this] { GUIAnimation(); });
  Bind(kEnableCenter, [this] { enable_centerdashboard(); });
  Bind(kHideCenter, [this] { hide_centerdashboard(); });
  Bind(kHandbreakBtnPressed, [this] { HandbreakBtnPressed(); });
  Bind(kBtnPressed, [this] { BtnPressed(); });
  Bind(kBtnReleased, [this] { BtnReleased(); });
  Bind(kHorn, [this] { Horn(); });
  Bind(kMuteHorn, [this] { Mute_Horn(); });
  Bind(kChangeMusic, [this] { ChangeMusic(); });
  BindMessageOperations();
}

void DriveButtons::RegisterStatics() {
  // The controller receives the addresses of these two fields, not copies. They are static, so the
  // pointers stay valid when a panel is destroyed with its scene.
  VehicleController::BindDriveSettings(&LocalType, &ControlType);
  ExposeSingleton(instance);
  Inspection::RegisterStatic("DriveButtons", [](Inspector& in) {
    in.Field("LocalType", LocalType);
    in.Field("ControlType", ControlType);
    in.Field("Type", Type);
  });
}

namespace {

// Lets an unassigned panel reference pass through as null, so callers need no check of their own
// for each control.
template <class T>
T* On(const Ref<SceneObject>& object) {
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void DriveButtons::OnStart() {
  TakeSingleton(instance, this);
  // The vehicle's engine switch lets go of cruise control before it stops or starts the engine.
  VehicleController::beforeEngineToggle = [] {
    if (instance) instance->CruiseRelease();
  };
  LinkTruckControls();
  // In the showroom scene the truck is not put into drive; any other scene starts with DriveTruck,
  // after the controls have been linked.
  if (SceneManager::GetActiveScene().name != kVehicleSelectionScene) DriveTruck();
  if (GameManager* gm = GameManager::instance) {
    UI_stopsCounter = gm->stopsCounter;
    Player = gm->playerSettings.player.get();
    if (SceneObject* pause = gm->UI_Panels.pausedPanel.get()) {
      // The marker is found by position in the hierarchy: the twelfth child of the pause panel's
      // second child. The counts are checked first, so a shorter tree leaves currentControls as it
      // was. Reordering those children in the scene would pick another object.
      Transform* marker = pause->transform()->childCount() > 1 ? pause->transform()->GetChild(1) : nullptr;
      if (marker && marker->childCount() > 11) currentControls = marker->GetChild(11)->sceneObject();
    }
  }
  if (VehicleController* controller = Controller()) DefmaxSpeed = controller->maxspeed;
  CallLater(kIndicatorsStart, kIndicatorsDelay);
  ApplyStoredControlType();
  if (auto* cameras = FindFirst<CameraManager>()) mainCamera = cameras->sceneObject();
  LeveltoLoad = Prefs::GetInt(keys::LeveltoLoad);
  // Depends on LeveltoLoad read just above. Race levels have no respawn groups, so nothing is
  // scheduled for them.
  if (!level::IsRace(LeveltoLoad)) CallLater(kRespawnFuntion, kRespawnArmDelay);
}

// Puts the marker on the pause panel button with the zero-based index `element`, which must not be
// negative. With three buttons, 0 to 2 move it and 3 is ignored, as is an empty slot. It also does
// nothing until currentControls is set, so OnStart's lookup has to come before any call that
// should move the marker.
void DriveButtons::MoveMarker(int element) {
  if (!currentControls) return;
  SceneObject* pause = GameManager::instance ? GameManager::instance->UI_Panels.pausedPanel.get() : nullptr;
  auto* panel = pause ? pause->GetComponent<Pause_Panel>() : nullptr;
  if (!panel || element >= static_cast<int>(panel->controlsBtn.size()) || !panel->controlsBtn[element]) return;
  currentControls->transform()->set_position(panel->controlsBtn[element]->transform()->position());
}

// Not cached, so a truck swapped in the game manager is picked up on the next call. Callers must
// handle null.
VehicleController* DriveButtons::Controller() const {
  SceneObject* truck = GameManager::instance ? GameManager::instance->playerSettings.player.get() : nullptr;
  return truck ? truck->GetComponent<VehicleController>() : nullptr;
}

// Looked up once per truck: searching the truck's whole tree every frame was a noticeable
// part of a headless frame.
DashboardInputs* DriveButtons::Dashboard() const {
  SceneObject* truck = GameManager::instance ? GameManager::instance->playerSettings.player.get() : nullptr;
  if (!truck) return nullptr;
  // The cache is keyed on the truck itself: a different truck triggers a new search. A truck
  // without a dashboard is remembered too, with a null result, so it is not searched again on each
  // call.
  if (dashboardTruck_.get() != truck) {
    dashboard_ = truck->GetComponentInChildren<DashboardInputs>();
    dashboardTruck_ = truck;
  }
  return dashboard_.get();
}

OnScreenInput* DriveButtons::GasInput() const { return On<OnScreenInput>(gasButton); }

void DriveButtons::SetTruckDrag(float drag) {
  SceneObject* truck = GameManager::instance ? GameManager::instance->playerSettings.player.get() : nullptr;
  if (Rigidbody* body = truck ? truck->GetComponent<Rigidbody>() : nullptr) body->drag = drag;
}

// Overwrites all six links, so a control missing from the panel clears the controller's link
// instead of keeping an earlier panel's. It acts on the truck present at the time of the call; a
// truck that replaces it needs linking again.
void DriveButtons::LinkTruckControls() {
  VehicleController* controller = Controller();
  if (!controller) return;
  controller->gasPedalUI = On<OnScreenInput>(gasButton);
  controller->brakePedalUI = On<OnScreenInput>(brakeButton);
  controller->leftArrowUI = On<OnScreenInput>(leftButton);
  controller->rightArrowUI = On<OnScreenInput>(rightButton);
  controller->handbrakeUI = On<OnScreenInput>(handbrakeButton);
  controller->steeringWheel = On<OnScreenSteeringWheel>(steeringWheel);
}

void DriveButtons::OnDestroy() {
  // Only the registered panel may clear the hook. If a newer panel has already taken over,
  // clearing it here would remove the hook that panel relies on.
  if (!LeaveSingleton(instance, this)) return;
  VehicleController::beforeEngineToggle = nullptr;
}

// Lists the per-panel fields; the class-wide ones are exposed in RegisterStatics instead.
void DriveButtons::Inspect(Inspector& in) {
  in.Field("gasButton", gasButton);
  in.Field("leftButton", leftButton);
  in.Field("rightButton", rightButton);
  in.Field("brakeButton", brakeButton);
  in.Field("handbrakeButton", handbrakeButton);
  in.Field("boostButton", boostButton);
  in.Field("steeringWheel", steeringWheel);
  in.Field("centerarrow", centerarrow);
  in.Field("enablebutton", enablebutton);
  in.Field("hidebutton", hidebutton);
  in.Field("centerObj", centerObj);
  in.Field("control", control);
  in.Field("Drive", Drive);
  in.Field("reverse", reverse);
  in.Field("drive", drive);
  in.Field("levelTimerText", levelTimerText);
  in.Field("levelNumber", levelNumber);
  in.Field("KMH", KMH);
  in.Field("PosTxt", PosTxt);
  in.Field("levelTimer", levelTimer);
  in.Field("fule", fule);
  in.Field("timer", timer);
  in.Field("UI_totalStops", UI_totalStops);
  in.Field("UI_stopsCounter", UI_stopsCounter);
  in.Field("currentControls", currentControls);
  in.Field("Curise", Curise);
  in.Field("OnSpeedBtnPressed", OnSpeedBtnPressed);
  in.Field("DefmaxSpeed", DefmaxSpeed);
  in.Field("CuriseBtn", CuriseBtn);
  in.Field("CuriseObject", CuriseObject);
  in.Field("cameraIndex", cameraIndex);
  in.Field("mainCamera", mainCamera);
  in.Field("CameraBtn", CameraBtn);
  in.Field("ViperON", ViperON);
  in.Field("ViperObj", ViperObj);
  in.Field("IndicatorR", IndicatorR);
  in.Field("IndicatorL", IndicatorL);
  in.Field("IndicatorR1", IndicatorR1);
  in.Field("IndicatorL1", IndicatorL1);
  in.Field("IndicatorBtnR", IndicatorBtnR);
  in.Field("IndicatorBtnL", IndicatorBtnL);
  in.Field("IndicatorMR", IndicatorMR);
  in.Field("IndicatorML", IndicatorML);
  in.Field("IndicatorRT", IndicatorRT);
  in.Field("IndicatorLT", IndicatorLT);
  in.Field("Light_Status", Light_Status);
  in.Field("Dipper", Dipper);
  in.Field("down", down);
  in.Field("Player", Player);
  // The texture is a shared runtime object, not a scene reference, so only its name is shown, or
  // an empty string when there is none.
  in.ReadOnly("Img", Img ? Img->name : std::string());
  in.Field("LeveltoLoad", LeveltoLoad);
  in.Field("EOnce", EOnce);
  in.Field("breakcount", breakcount);
  in.Field("FreeModeT", FreeModeT);
  in.Field("FreeModeTriggers", FreeModeTriggers);
  in.Field("FreeModeM", FreeModeM);
  in.Field("FreeModeMissions", FreeModeMissions);
  in.Field("MissionNum", MissionNum);
  in.Field("MissionBtn", MissionBtn);
  in.Field("message_Pop", message_Pop);
  in.Field("messageNum", messageNum);
  in.Field("messages", messages);
  in.Field("MissionMessage", MissionMessage);
  in.Field("MissionCompleteStars", MissionCompleteStars);
  in.Field("WrongWayMessage", WrongWayMessage);
  in.Field("respawn", respawn);
  in.Field("popup", popup);
  in.Field("LapsComplete", LapsComplete);
  in.Field("FinalLap", FinalLap);
}

}  // namespace fh
