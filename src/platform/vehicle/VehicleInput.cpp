/*
 * Clears the driving input that the header's inline statics hold and registers it, along with the
 * controller's class-wide state, for inspection. The local flag makes repeated registration calls
 * harmless, and direction and steering mode are listed read-only because they come from calls.
 */
#include "platform/vehicle/VehicleInput.h"

#include <string>

#include "platform/core/Inspector.h"
#include "platform/vehicle/VehicleController.h"

namespace fh {

void VehicleInput::Reset() {
  steer = gas = brake = tilt = 0;
  handbrake = false;
  look = glm::vec2(0.0f);
}

void VehicleInput::RegisterInspection() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  Inspection::RegisterStatic("VehicleInput", [](Inspector& in) {
    in.Field("steer", steer);
    in.Field("gas", gas);
    in.Field("brake", brake);
    in.Field("handbrake", handbrake);
    in.Field("tilt", tilt);
    in.Field("look", look);
  });
  Inspection::RegisterStatic("VehicleController", [](Inspector& in) {
    in.Field("save", VehicleController::save);
    in.ReadOnly("LocalType", VehicleController::TravelDirection());
    in.ReadOnly("ControlType", std::string(VehicleController::SteeringMode()));
  });
}

}  // namespace fh
