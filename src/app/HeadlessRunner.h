#pragma once
// The headless loop: the same game and frame loop with no window or sound device. Every frame
// advances real time by exactly 1/fps, as fast as the CPU allows, so runs are repeatable.
#include <functional>
#include <istream>
#include <ostream>

#include "app/Automation.h"
#include "app/FrameStats.h"
#include "app/Options.h"

namespace fh {

class HeadlessRunner {
 public:
  explicit HeadlessRunner(const AppOptions& options);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  void RunFrames(int count);
  int FramesFor(double realSeconds) const;
  // Reads commands until "quit" or the end of input. Returns the exit status.
  int RunAutomation(std::istream& in, std::ostream& out);
  // Runs until the game quits, --quit-after passes, or `done` says so. Returns the exit status.
  int RunFree(const std::function<bool()>& done);

  // Runs before every frame (the autopilot driving while automation commands run).
  void SetBeforeFrame(std::function<void()> beforeFrame) { beforeFrame_ = std::move(beforeFrame); }

  Automation& automation() { return automation_; }
  FrameStats& stats() { return stats_; }
  double frameSeconds() const { return 1.0 / fps_; }

 private:
  int fps_;
  std::optional<double> quitAfter_;
  FrameStats stats_;
  Automation automation_;
  std::function<void()> beforeFrame_;
};

// Set by whatever asks the game to quit: the window closing, or the game's Application::Quit.
bool& QuitRequested();
bool ShouldQuit();

}  // namespace fh
