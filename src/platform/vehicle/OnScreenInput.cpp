/*
 * Pointer events only set or clear a flag; the frame update then moves the input towards 1 or 0 at
 * a fixed rate.
 */
#include "platform/vehicle/OnScreenInput.h"

#include <algorithm>

#include "platform/core/Inspector.h"
#include "platform/core/Time.h"

namespace fh {

void OnScreenInput::OnFrame() {
  const float target = pressing ? 1.0f : 0.0f;
  const float rate = pressing ? sensitivity : gravity;
  const float step = rate * Time::frameTime;
  // The min and max stop the step at the target. At 5 per second a 0.02 s frame moves it by 0.1.
  input = input < target ? std::min(target, input + step) : std::max(target, input - step);
}

void OnScreenInput::OnDisable() {
  pressing = false;
  input = 0;
}

void OnScreenInput::OnPointerDown(const PointerEventData&) { pressing = true; }
void OnScreenInput::OnPointerUp(const PointerEventData&) { pressing = false; }

void OnScreenInput::Inspect(Inspector& in) {
  in.Field("pressing", pressing);
  in.Field("input", input);
  in.Field("sensitivity", sensitivity);
  in.Field("gravity", gravity);
}

}  // namespace fh
