#include "app/FrameStats.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace fh {

void FrameStats::EndFrame() {
  const auto end = std::chrono::steady_clock::now();
  samplesMs_.push_back(std::chrono::duration<double, std::milli>(end - start_).count());
}

std::string FrameStats::Json() const {
  std::vector<double> sorted = samplesMs_;
  std::sort(sorted.begin(), sorted.end());
  auto pct = [&](double p) {
    if (sorted.empty()) return 0.0;
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5));
    return sorted[i];
  };
  nlohmann::json out = {{"frames", sorted.size()},
                        {"cpu_ms", {{"median", pct(0.5)}, {"p90", pct(0.9)}, {"p99", pct(0.99)}}},
                        {"peak_rss_mb", PeakResidentMb()}};
  return out.dump();
}

double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

}  // namespace fh
