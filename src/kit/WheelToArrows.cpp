#include "kit/WheelToArrows.h"

#include "kit/RadialSlider.h"
#include "platform/vehicle/OnScreenInput.h"

namespace fh {

void WheelToArrows::OnFrame() {
  // The wheel's output is negative when turned to the left.
  if (left) left->pressing = Steering::xAxis < -kDeadband;
  if (right) right->pressing = Steering::xAxis > kDeadband;
}

}  // namespace fh
