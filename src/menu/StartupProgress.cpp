/*
 * Drives a slider and a label's alpha from one real-time clock, so neither slows down with the
 * game's time scale.
 */
#include "menu/StartupProgress.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Inspector.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fh {

void StartupProgress::OnFrame() {
  elapsed_ += Time::realFrameTime;
  // Eases out so the bar moves quickly first and never sits still.
  const float t = std::clamp(elapsed_ / std::max(fillSeconds, 0.1f), 0.0f, 1.0f);
  // With t at 0.5 the bar stands at 1 - 0.5 * 0.5, three quarters of its range.
  if (bar) bar->set_value(bar->minValue() + (bar->maxValue() - bar->minValue()) * (1.0f - (1.0f - t) * (1.0f - t)));
  if (label) {
    Color c = label->color;
    // The sine is first brought to 0..1, so the alpha swings between 0.6 and 1.0.
    c.a = 0.6f + 0.4f * (0.5f + 0.5f * std::sin(elapsed_ * 4.0f));
    label->color = c;
  }
}

void StartupProgress::Inspect(Inspector& in) {
  in.Field("bar", bar);
  in.Field("label", label);
  in.Field("fillSeconds", fillSeconds);
  in.ReadOnly("elapsed", elapsed_);
}

}  // namespace fh
