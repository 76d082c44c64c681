#pragma once
// The desktop loop: a real window, real-time frames with the engine's fixed physics step,
// drawing, sound and input from SDL. With --automation it reads commands from stdin on a
// reader thread and answers them between frames, in real time.
#include <memory>

#include "app/Automation.h"
#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/Window.h"

namespace fh {

class Autopilot;
class FrontEnd;

class DesktopRunner {
 public:
  explicit DesktopRunner(const AppOptions& options);
  ~DesktopRunner();

  // Opens the window; false with a message on stderr when that is impossible.
  bool Open();
  int Run();

  FrameStats& stats() { return stats_; }

 private:
  // One iteration: events, one engine frame for the real time since the last, drawing.
  void Step();
  void HandleEvents();
  void RunFrames(int count);
  void RunSeconds(double seconds);
  // Swaps the frame drawn last, if it waits to be shown.
  void PresentPending();

  const AppOptions& options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<FrontEnd> frontEnd_;
  std::unique_ptr<Autopilot> autopilot_;  // --autopilot in a window: drives in real time
  FrameStats stats_;
  bool statsFromDrive_ = false;  // the statistics restarted when the autopilot began to drive
  Automation automation_;
  double lastTicks_ = 0;
  bool presentPending_ = false;
};

}  // namespace fh
