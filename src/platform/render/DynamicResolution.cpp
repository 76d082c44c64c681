/*
 * Collects the gaps between presented frames and, once a window is full, lets Decide move the
 * scale by at most one step. Windows don't overlap, so each decision rests on frames measured
 * since the last one. In fixed mode windows still fill and empty, but Decide is not called.
 */
#include "platform/render/DynamicResolution.h"

#include <algorithm>

namespace fh {

namespace {
constexpr float kFixedMin = 0.25f;
}

DynamicResolution::DynamicResolution(const Settings& settings) : settings_(settings) {
  // The floor is clamped first because it is the lower limit for the ceiling.
  settings_.floor = std::clamp(settings_.floor, kFixedMin, 1.0f);
  settings_.ceiling = std::clamp(settings_.ceiling, settings_.floor, 1.0f);
  settings_.windowFrames = std::max(settings_.windowFrames, 1);
  scale_ = settings_.ceiling;
}

void DynamicResolution::SetAuto(bool on) {
  if (on && !auto_) scale_ = settings_.ceiling;
  auto_ = on;
  Restart();
}

void DynamicResolution::SetFixed(float scale) {
  auto_ = false;
  scale_ = std::clamp(scale, kFixedMin, 1.0f);
  Restart();
}

void DynamicResolution::Restart() {
  lastSeconds_ = -1.0;
  intervalsMs_.clear();
}

void DynamicResolution::FramePresented(double seconds) {
  const double ms = (seconds - lastSeconds_) * 1000.0;
  const bool first = lastSeconds_ < 0.0;
  lastSeconds_ = seconds;
  if (first || ms <= 0.0) return;
  if (ms > settings_.stallMs) {
    intervalsMs_.clear();
    return;
  }
  intervalsMs_.push_back(ms);
  if (static_cast<int>(intervalsMs_.size()) < settings_.windowFrames) return;
  if (auto_) Decide(seconds);
  intervalsMs_.clear();
}

void DynamicResolution::Decide(double now) {
  // The median ignores a few odd slow frames that would pull up an average.
  auto middle = intervalsMs_.begin() + static_cast<std::ptrdiff_t>(intervalsMs_.size() / 2);
  std::nth_element(intervalsMs_.begin(), middle, intervalsMs_.end());
  const double median = *middle;
  float next = scale_;
  if (median > settings_.budgetMs) {
    // Failing at the scale just retried waits twice as long before the next try.
    const bool again = scale_ >= failedScale_ - 1e-4f;
    // With the defaults, failing at 1.0 drops to 0.9 and waits 4 s; failing at 1.0 again waits 8
    // s. Failing at 0.9 instead starts over at 4 s.
    retryWait_ = again ? std::min(retryWait_ * 2.0, settings_.maxRetrySeconds) : settings_.retrySeconds;
    failedScale_ = scale_;
    retryAt_ = now + retryWait_;
    next = std::max(settings_.floor, scale_ - settings_.step);
  } else if (scale_ >= failedScale_ - 1e-4f) {
    failedScale_ = 2.0f;  // the retried scale fits now
    retryWait_ = 0.0;
  } else if (median < settings_.budgetMs * settings_.upMargin) {
    const float up = std::min(settings_.ceiling, scale_ + settings_.step);
    if (up < failedScale_ - 1e-4f || now >= retryAt_) next = up;
  }
  if (next != scale_) {
    scale_ = next;
    ++changes_;
  }
}

}  // namespace fh
