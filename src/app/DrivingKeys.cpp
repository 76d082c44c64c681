#include "app/DrivingKeys.h"

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "progress/ControlBindings.h"

namespace fh {
namespace {

struct Controls {
  bool gas, brake, left, right, handbrake;
};

Controls Read() {
  using B = ControlBindings;
  return {B::Held(DriveAction::Gas), B::Held(DriveAction::Brake), B::Held(DriveAction::SteerLeft),
          B::Held(DriveAction::SteerRight), B::Held(DriveAction::Handbrake)};
}

// Presses or releases a button on the edges of the key, so a finger's own press is left alone
// while no key changes.
void Follow(OnScreenInput* button, bool held, bool& was) {
  if (button && held != was) button->pressing = held;
  was = held;
}

Ref<VehicleController> gPlayer;
Controls gLast{};

}  // namespace

void DrivingKeys::Apply() {
  if (!gPlayer || !gPlayer->sceneObject()->activeInHierarchy()) {
    gPlayer = nullptr;
    for (VehicleController* v : FindAll<VehicleController>())
      if (v->canControl) {
        gPlayer = v;
        break;
      }
  }
  const Controls now = Read();
  // The tilt reading stands for the device sensor, so it feeds tilt steering whatever drives
  // the pedals and arrows.
  VehicleInput::tilt = Input::acceleration().x;
  VehicleController* v = gPlayer.get();
  if (v && v->mobileController) {
    Follow(v->gasPedalUI.get(), now.gas, gLast.gas);
    Follow(v->brakePedalUI.get(), now.brake, gLast.brake);
    Follow(v->leftArrowUI.get(), now.left, gLast.left);
    Follow(v->rightArrowUI.get(), now.right, gLast.right);
    Follow(v->handbrakeUI.get(), now.handbrake, gLast.handbrake);
    VehicleInput::gas = VehicleInput::brake = VehicleInput::steer = 0;
    VehicleInput::handbrake = false;
    return;
  }
  gLast = now;
  VehicleInput::gas = ControlBindings::Amount(DriveAction::Gas);
  VehicleInput::brake = ControlBindings::Amount(DriveAction::Brake);
  VehicleInput::steer =
      ControlBindings::Amount(DriveAction::SteerRight) - ControlBindings::Amount(DriveAction::SteerLeft);
  VehicleInput::handbrake = now.handbrake;
}

}  // namespace fh
