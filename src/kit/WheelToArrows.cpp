#include "kit/WheelToArrows.h"

#include "kit/RadialSlider.h"
#include "platform/vehicle/OnScreenInput.h"

namespace fh {
namespace {

// Holds the arrow while the wheel asks for it, and lets go of it only if the wheel held it.
void Follow(OnScreenInput* arrow, bool wanted, bool& byWheel) {
  if (arrow && (wanted || byWheel)) arrow->pressing = wanted;
  byWheel = wanted;
}

}  // namespace

void WheelToArrows::OnFrame() {
  // The wheel's output is negative when turned to the left.
  Follow(left.get(), Steering::xAxis < -kDeadband, leftByWheel_);
  Follow(right.get(), Steering::xAxis > kDeadband, rightByWheel_);
}

}  // namespace fh
