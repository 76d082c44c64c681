#include "app/DrivingKeys.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"

namespace fh {
namespace {

constexpr float kStickThreshold = 0.3f;  // stick or trigger travel that counts as a press

struct Controls {
  bool gas, brake, left, right, handbrake;
};

Controls Read() {
  const GamepadState& pad = Input::gamepad();
  const float stick = pad.connected ? pad.leftStick.x : 0.0f;
  Controls c;
  c.gas = Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow) || pad.rightTrigger > kStickThreshold;
  c.brake = Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow) || pad.leftTrigger > kStickThreshold;
  c.left = Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow) || stick < -kStickThreshold;
  c.right = Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow) || stick > kStickThreshold;
  c.handbrake = Input::GetKey(KeyCode::Space) || Input::GetGamepadButton(GamepadButton::B);
  return c;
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
  const GamepadState& pad = Input::gamepad();
  VehicleInput::gas = std::max(now.gas ? 1.0f : 0.0f, pad.rightTrigger);
  VehicleInput::brake = std::max(now.brake ? 1.0f : 0.0f, pad.leftTrigger);
  float steer = (now.right ? 1.0f : 0.0f) - (now.left ? 1.0f : 0.0f);
  if (pad.connected && std::abs(pad.leftStick.x) > std::abs(steer)) steer = pad.leftStick.x;
  VehicleInput::steer = steer;
  VehicleInput::handbrake = now.handbrake;
  VehicleInput::tilt = Input::acceleration().x;
}

}  // namespace fh
