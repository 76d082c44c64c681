/*
 * Collects one CPU time per drawn frame and one interval per shown frame, and condenses them into
 * a JSON line on request. EndFrame measures from the start that BeginFrame set and Exclude moved
 * forward, then parks the frame's counters in pending_. The next Presented call pairs those
 * counters with its interval, so it has to run before a later EndFrame overwrites them.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <fstream>
#include <sys/resource.h>
#include <numeric>

#include <nlohmann/json.hpp>

namespace fh {
namespace {

constexpr double kSlowFrameMs = 33.0;

double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  // Rounds to the nearest rank without interpolating: with 10 values, p = 0.9 gives 0.9 * 9 + 0.5
  // = 8.6, so index 8.
  const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5));
  return sorted[i];
}

// Sorts its own copy, because presentedMs_ must keep its order to match counters_ by index.
nlohmann::json Spread(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {{"median", Percentile(ms, 0.5)}, {"p90", Percentile(ms, 0.9)}, {"p99", Percentile(ms, 0.99)}};
}

// User and system time of every thread of this process so far.
double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

void FrameStats::Restart() {
  cpuMs_.clear();
  presentedMs_.clear();
  counters_.clear();
  // The next Presented call then only sets new baselines, so no interval or CPU time spans the
  // restart.
  presentedOnce_ = false;
}

void FrameStats::EndFrame(const Counters& counters) {
  const auto end = Clock::now();
  cpuMs_.push_back(std::chrono::duration<double, std::milli>(end - start_).count());
  pending_ = counters;
}

void FrameStats::Presented(Clock::time_point when) {
  // The first presentation has no predecessor and adds no interval: five presentations give four.
  if (presentedOnce_) {
    presentedMs_.push_back(std::chrono::duration<double, std::milli>(when - lastPresent_).count());
    counters_.push_back(pending_);
    lastProcessCpuMs_ = ProcessCpuMs();
  } else {
    firstProcessCpuMs_ = lastProcessCpuMs_ = ProcessCpuMs();
  }
  presentedOnce_ = true;
  lastPresent_ = when;
}

std::string FrameStats::Json() const {
  nlohmann::json presented = Spread(presentedMs_);
  presented["over_33ms"] = std::count_if(presentedMs_.begin(), presentedMs_.end(), [](double ms) { return ms > kSlowFrameMs; });
  nlohmann::json median = nullptr;
  if (!presentedMs_.empty()) {
    std::vector<size_t> order(presentedMs_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // For an even count this is the upper middle, the same rank Percentile picks for 0.5: four
    // intervals give index 2 in both.
    auto middle = order.begin() + static_cast<std::ptrdiff_t>(order.size() / 2);
    std::nth_element(order.begin(), middle, order.end(),
                     [&](size_t a, size_t b) { return presentedMs_[a] < presentedMs_[b]; });
    const Counters& c = counters_[*middle];
    median = {{"draw_calls", c.drawCalls}, {"triangles", c.triangles}, {"scene_width", c.sceneWidth},
              {"scene_height", c.sceneHeight}, {"scale", c.scale}};
  }
  nlohmann::json out = {{"frames", cpuMs_.size()},
                        {"cpu_ms", Spread(cpuMs_)},
                        {"presented_ms", presented},
                        {"median_frame", median},
                        {"process_cpu_ms", presentedMs_.empty() ? 0.0
                                                                : (lastProcessCpuMs_ - firstProcessCpuMs_) /
                                                                      static_cast<double>(presentedMs_.size())},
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
    // Drops the rest of the line, so the next word read is again a key.
    status.ignore(4096, '\n');
  }
  return 0;
}

}  // namespace fh
