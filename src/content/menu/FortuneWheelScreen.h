#pragma once
// The fortune wheel's panel in the main-menu scene (SpinAndWin): the wheel with its segments,
// rim lights, pins and pointer, the spin and free-spin buttons with the countdown, the wheel's
// counters, the win burst and the way back.
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace fh {
class MainMenuManager;
}

namespace fh::content {

// The prizes of the menu's wheel, in segment order.
const std::vector<std::string>& WheelPrizes();

// One segment per prize (with its label) under `parts`, and a pin on every boundary under
// `pins`, both laid out around the centre of a wheel `diameter` canvas units across.
void BuildWheelFace(Transform* parts, Transform* pins, const std::vector<std::string>& prizes, float diameter);

void BuildFortuneWheelScreen(Transform* canvas, MainMenuManager& menu);

}  // namespace fh::content
