// The frame statistics of --stats: intervals from swap to swap, and a restart that leaves the
// frames before it out (an autopilot run restarts them when the drive begins).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/FrameStats.h"

namespace fh {
namespace {

using namespace std::chrono_literals;

// Presents frames at the given gaps (milliseconds) after a first swap at `start`.
void Present(FrameStats& stats, FrameStats::Clock::time_point& t, std::initializer_list<int> gaps) {
  for (int gap : gaps) {
    stats.BeginFrame();
    stats.EndFrame();
    t += std::chrono::milliseconds(gap);
    stats.Presented(t);
  }
}

TEST(FrameStatsTest, ARestartLeavesTheEarlierFramesAndTheGapOverItOut) {
  FrameStats stats;
  auto t = FrameStats::Clock::now();
  Present(stats, t, {0, 2, 2, 2, 2, 2});  // the loading screen: cheap frames
  stats.Restart();
  Present(stats, t, {500, 20, 40, 20});  // the first interval after the restart is not counted
  const auto json = nlohmann::json::parse(stats.Json());
  EXPECT_EQ(json["frames"], 4);
  EXPECT_DOUBLE_EQ(json["presented_ms"]["median"], 20.0);
  EXPECT_DOUBLE_EQ(json["presented_ms"]["p99"], 40.0);
  EXPECT_EQ(json["presented_ms"]["over_33ms"], 1);
}

}  // namespace
}  // namespace fh
