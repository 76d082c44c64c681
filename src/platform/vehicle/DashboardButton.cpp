/*
 * Turns a click into one action on the vehicle or the camera manager, then reads the state back so
 * isOn is right within the same call. Both the click and the refresh go through Vehicle(), which
 * searches the scene when no vehicle is set.
 */
#include "platform/vehicle/DashboardButton.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/vehicle/CameraManager.h"
#include "platform/vehicle/VehicleController.h"

namespace fh {

void DashboardButton::OnCreate() {
  Bind(kOnClicked, [this] { OnClicked(); });
  Bind(kCheck, [this] { Check(); });
}

void DashboardButton::OnEnable() { Check(); }

VehicleController* DashboardButton::Vehicle() {
  // The vehicle found is kept in the field, so later calls skip the search; while there is none,
  // the next call searches again.
  if (!vehicle)
    for (VehicleController* v : FindAll<VehicleController>())
      if (v->canControl) {
        vehicle = v;
        break;
      }
  return vehicle.get();
}

void DashboardButton::OnClicked() {
  switch (buttonType) {
    case ButtonType::StartEngine:
      if (VehicleController* v = Vehicle()) v->KillOrStartEngine();
      break;
    case ButtonType::Headlights:
      if (VehicleController* v = Vehicle()) v->headLightsOn = !v->headLightsOn;
      break;
    case ButtonType::ChangeCamera:
      if (CameraManager* m = FindFirst<CameraManager>()) m->ChangeCamera();
      break;
  }
  Check();
}

void DashboardButton::Check() {
  VehicleController* v = Vehicle();
  switch (buttonType) {
    case ButtonType::StartEngine:
      isOn = v && v->engineRunning;
      break;
    case ButtonType::Headlights:
      isOn = v && v->headLightsOn;
      break;
    case ButtonType::ChangeCamera:
      // Changing the camera is a momentary action, so this button has no lit state.
      isOn = false;
      break;
  }
}

void DashboardButton::Inspect(Inspector& in) {
  in.Field("buttonType", buttonType);
  in.Field("vehicle", vehicle);
  in.ReadOnly("isOn", isOn);
}

}  // namespace fh
