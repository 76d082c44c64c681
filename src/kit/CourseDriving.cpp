#include "kit/CourseDriving.h"

#include "kit/RadialSlider.h"
#include "platform/store/Prefs.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/Keys.h"
#include "truck/DriveButtons.h"

namespace fh {

const char* CourseDriveSettings::ModeFor(const std::string& steerControl) {
  return steerControl == SteeringControlSelection::kTilt ? SteeringControlSelection::kTilt
                                                         : SteeringControlSelection::kButtons;
}

void CourseDriveSettings::OnStart() {
  // The same fields the drive panel hands the vehicles, bound here too in case no tanker level
  // has been played yet.
  VehicleController::BindDriveSettings(&DriveButtons::LocalType, &DriveButtons::ControlType);
  DriveButtons::LocalType = DriveButtons::kForward;
  DriveButtons::ControlType = followChoice ? ModeFor(Prefs::GetString(keys::SteerControl)) : SteeringControlSelection::kButtons;
}

}  // namespace fh
