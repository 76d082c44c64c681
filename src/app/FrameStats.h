#pragma once
// Per-frame timings and draw counters, printed as one JSON line at exit with --stats:
//
//   {"frames":N,
//    "cpu_ms":{"median","p90","p99"},             frame start to the end of its drawing, without
//                                                 the wait in the previous frame's swap
//    "presented_ms":{"median","p90","p99","over_33ms"},  swap to swap (what the player sees;
//                                                 the software rasteriser finishes in the swap)
//    "median_frame":{"draw_calls","triangles","scene_width","scene_height","scale"},
//    "process_cpu_ms":..,                         CPU time of all threads (the rasteriser's too)
//                                                 per presented frame: steadier than the
//                                                 intervals on a machine busy with other work
//    "peak_rss_mb":..}
//
// "median_frame" is the frame whose presented interval is the median one. Without a swap
// (headless) the presented interval is frame end to frame end.
#include <chrono>
#include <string>
#include <vector>

namespace fh {

class FrameStats {
 public:
  struct Counters {
    int drawCalls = 0;
    int triangles = 0;
    int sceneWidth = 0;  // pixels of the 3D pass
    int sceneHeight = 0;
    float scale = 1.0f;  // of the 3D pass, per axis
  };
  using Clock = std::chrono::steady_clock;

  void BeginFrame() { start_ = Clock::now(); }
  // Forgets the frames so far: the figures then cover only what follows (the drive, not the
  // loading screen before it).
  void Restart();
  // The CPU part of a frame ends here (before the swap).
  void EndFrame(const Counters& counters);
  void EndFrame() { EndFrame(Counters()); }
  // After the swap returns; the interval runs from the previous one.
  void Presented() { Presented(Clock::now()); }
  void Presented(Clock::time_point when);
  // Time spent in this frame that is not its own CPU work (showing the previous frame).
  void Exclude(Clock::duration d) { start_ += d; }

  std::string Json() const;
  size_t frames() const { return cpuMs_.size(); }

 private:
  Clock::time_point start_;
  Clock::time_point lastPresent_;
  bool presentedOnce_ = false;
  double firstProcessCpuMs_ = 0, lastProcessCpuMs_ = 0;
  std::vector<double> cpuMs_;
  std::vector<double> presentedMs_;
  std::vector<Counters> counters_;  // one per presented interval, the frame that ended it
  Counters pending_;
};

// Peak resident memory of this process in MB (VmHWM), 0 when unknown.
double PeakResidentMb();

}  // namespace fh
