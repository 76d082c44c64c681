#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "GameProcess.h"

namespace fh::test {
namespace {

using nlohmann::json;

// The levels with a scripted scene, driven by the autopilot: once watching every scene to its
// end, once pressing the skip button as soon as each scene offers it. Both ways the scene gives
// the truck back and the level is won within its clock.
class CutSceneLevelWins : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(CutSceneLevelWins, WatchingOrSkipping) {
  const auto [level, skip] = GetParam();
  std::vector<std::string> args = {"--headless", "--autopilot", "--level", std::to_string(level), "--seed", "1",
                                   "--data-dir", FreshDir("fh-cut-" + std::to_string(level) + (skip ? "s" : "w"))};
  if (skip) args.push_back("--autopilot-skip");
  const ProcessResult r = RunGame(args, {});
  ASSERT_FALSE(r.answers.empty()) << r.stderrText;
  const json& report = r.answers.back();
  EXPECT_EQ(report["level"], level);
  EXPECT_EQ(report["result"], "won") << report.dump();
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_GT(report["clock_left"].get<double>(), 0.0) << report.dump();
  // Skipping, the scene and the refinery worker's scene are both cut short.
  if (skip) {
    EXPECT_GE(report["skips_pressed"].get<int>(), 2) << report.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, CutSceneLevelWins,
                         ::testing::Combine(::testing::Values(0, 1, 2, 4, 5, 16, 17, 18), ::testing::Bool()),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "Skipping" : "Watching");
                         });
// Level 8's crane scene, skipped (watching it is part of the Mountain levels' run).
INSTANTIATE_TEST_SUITE_P(Crane, CutSceneLevelWins, ::testing::Values(std::tuple{8, true}),
                         [](const auto&) { return std::string("Level8Skipping"); });

}  // namespace
}  // namespace fh::test
