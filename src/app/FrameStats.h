#pragma once
// CPU time per frame and peak memory, printed as one JSON line at exit with --stats.
#include <chrono>
#include <string>
#include <vector>

namespace fh {

class FrameStats {
 public:
  void BeginFrame() { start_ = std::chrono::steady_clock::now(); }
  void EndFrame();
  // {"frames":N,"cpu_ms":{"median":..,"p90":..,"p99":..},"peak_rss_mb":..}
  std::string Json() const;
  size_t frames() const { return samplesMs_.size(); }

 private:
  std::chrono::steady_clock::time_point start_;
  std::vector<double> samplesMs_;
};

// Peak resident memory of this process in MB (VmHWM), 0 when unknown.
double PeakResidentMb();

}  // namespace fh
