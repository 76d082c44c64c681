#include "truck/DriveButtons.h"

#include "platform/core/Inspector.h"
#include "level/GameManager.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/OnScreenSteeringWheel.h"
#include "platform/vehicle/VehicleController.h"

namespace fh {

DriveButtons::DriveButtons() { RegisterStatics(); }

void DriveButtons::RegisterStatics() {
  VehicleController::BindDriveSettings(&LocalType, &ControlType);
  Inspection::RegisterInstance("DriveButtons", [] { return instance ? instance->gameObject() : nullptr; });
  Inspection::RegisterStatic("DriveButtons", [](Inspector& in) {
    in.Field("LocalType", LocalType);
    in.Field("ControlType", ControlType);
    in.Field("Type", Type);
  });
}

void DriveButtons::Start() {
  instance = this;
  LinkTruckControls();
}

namespace {

template <class T>
T* On(const Ref<GameObject>& object) {
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void DriveButtons::LinkTruckControls() {
  GameObject* truck = GameManager::instance ? GameManager::instance->playerSettings.player.get() : nullptr;
  VehicleController* controller = truck ? truck->GetComponent<VehicleController>() : nullptr;
  if (!controller) return;
  controller->gasPedalUI = On<OnScreenInput>(gasButton);
  controller->brakePedalUI = On<OnScreenInput>(brakeButton);
  controller->leftArrowUI = On<OnScreenInput>(leftButton);
  controller->rightArrowUI = On<OnScreenInput>(rightButton);
  controller->handbrakeUI = On<OnScreenInput>(handbrakeButton);
  controller->steeringWheel = On<OnScreenSteeringWheel>(steeringWheel);
}

void DriveButtons::OnDestroy() {
  if (instance == this) instance = nullptr;
}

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
  in.ReadOnly("Img", Img ? Img->name : std::string());
  in.Field("LeveltoLoad", LeveltoLoad);
  in.Field("EOnce", EOnce);
  in.Field("breakcount", breakcount);
}

}  // namespace fh
