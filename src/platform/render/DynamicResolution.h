#pragma once
// Picks the scale of the 3D pass (per axis, of the native resolution) from the presented frame
// intervals, so that a slow machine keeps its frame budget. The UI is never scaled.
//
// Every `windowFrames` presented frames it looks at their median interval: over the budget it
// steps the scale down; under budget x `upMargin` it steps up. A scale that ran over budget is
// not tried again for `retrySeconds`, doubled each time it fails again (up to `maxRetrySeconds`),
// so the scale settles instead of swinging between two steps. The scale stays within
// [floor, ceiling]. A fixed scale (auto off) never moves.
// Time comes from the caller (seconds of a steady clock), so tests can drive it with a fake one.
#include <vector>

namespace fh {

class DynamicResolution {
 public:
  struct Settings {
    double budgetMs = 1000.0 / 60.0;  // presented interval to stay within
    float floor = 0.5f;               // lowest scale the auto mode uses
    float ceiling = 1.0f;
    float step = 0.1f;                // scale change per decision
    int windowFrames = 20;            // frames judged together
    double upMargin = 0.8;            // stepping up needs the median under budget x this
    double retrySeconds = 4.0;        // before a scale that ran over budget is tried again
    double maxRetrySeconds = 60.0;
    double stallMs = 250.0;           // a longer interval (a scene load, a stall) starts a fresh window
  };

  DynamicResolution() = default;
  explicit DynamicResolution(const Settings& settings);

  // Auto: the scale follows the frame times. Fixed: `scale` (clamped to 0.25..1) from now on.
  void SetAuto(bool on);
  void SetFixed(float scale);
  bool isAuto() const { return auto_; }

  // Call once per presented frame with the time of the swap's return.
  void FramePresented(double seconds);
  // Forget the frames seen so far (after a window resize, whose frames say nothing about the
  // next ones). A stall longer than `stallMs` does this by itself.
  void Restart();

  float scale() const { return scale_; }
  const Settings& settings() const { return settings_; }
  int changes() const { return changes_; }  // how often the scale moved

 private:
  void Decide(double now);

  Settings settings_;
  bool auto_ = true;
  float scale_ = 1.0f;
  double lastSeconds_ = -1.0;
  std::vector<double> intervalsMs_;
  int changes_ = 0;
  float failedScale_ = 2.0f;   // the lowest scale that ran over budget lately (2: none)
  double retryAt_ = 0.0;       // seconds: from then on failedScale_ may be tried again
  double retryWait_ = 0.0;     // seconds: the wait after failedScale_'s last failure
};

}  // namespace fh
