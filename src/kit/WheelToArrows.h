#pragma once
// Turns the on-screen steering wheel's output into the vehicle's steering arrows, so a vehicle
// that reads its arrow buttons can be steered by the wheel. While the wheel is at rest the
// arrows are left to whatever else presses them (the keyboard's steering keys).
#include "platform/core/Core.h"

namespace fh {

class OnScreenInput;

class WheelToArrows : public Component {
  FH_COMPONENT(WheelToArrows)

 public:
  static constexpr float kDeadband = 0.05f;  // of the wheel's output, either way
  Ref<OnScreenInput> left, right;

  void OnFrame() override;

 private:
  bool leftByWheel_ = false, rightByWheel_ = false;  // the arrow is held because of the wheel
};

}  // namespace fh
