#include <gtest/gtest.h>

#include "GameProcess.h"

namespace fh::test {
namespace {

nlohmann::json LastJsonLine(const ProcessResult& r) {
  for (auto it = r.answers.rbegin(); it != r.answers.rend(); ++it)
    if (it->is_object() && it->contains("result")) return *it;
  return {};
}

// The autopilot closes the objective screen and drives the truck by its pedals and arrow
// buttons from the start of a mountain level into the zone of its first stop.
TEST(AutopilotEndToEnd, DrivesFromTheStartIntoTheFirstStop) {
  const ProcessResult r = RunGame({"--headless", "--autopilot", "--level", "3", "--seed", "1", "--autopilot-limit",
                                   "240", "--data-dir", FreshDir("fh-autopilot")},
                                  {});
  const nlohmann::json report = LastJsonLine(r);
  ASSERT_TRUE(report.is_object()) << r.stdoutText << r.stderrText;
  EXPECT_EQ(report["level"], 3);
  ASSERT_TRUE(report["result"] == "won" || report["result"] == "lost") << report.dump();
  EXPECT_EQ(r.exitStatus, report["result"] == "won" ? 0 : 1);
  EXPECT_GT(report["distance_driven_m"].get<double>(), 50.0) << report.dump();
  const bool reachedStop = report["stops_reached"].get<int>() >= 1 || report["closest_to_stop_m"].get<double>() <= 15.0;
  EXPECT_TRUE(reachedStop) << report.dump();
  EXPECT_LE(report["game_time"].get<double>(), 241.0) << report.dump();
}

TEST(AutopilotEndToEnd, RefusesToRunWithoutALevel) {
  const ProcessResult r = RunGame({"--headless", "--autopilot", "--data-dir", FreshDir("fh-autopilot-nolevel")}, {});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.stderrText.find("--level"), std::string::npos) << r.stderrText;
}

}  // namespace
}  // namespace fh::test

namespace fh::test {
namespace {

// A whole Mountain level driven by the autopilot: every stop reached by driving, the level won
// within its clock, and the coins of the win credited.
TEST(AutopilotEndToEnd, WinsAMountainLevelWithinItsClock) {
  const ProcessResult r =
      RunGame({"--headless", "--autopilot", "--level", "0", "--seed", "1", "--data-dir", FreshDir("fh-autopilot-win")}, {});
  ASSERT_FALSE(r.answers.empty()) << r.stderrText;
  const nlohmann::json& report = r.answers.back();
  EXPECT_EQ(r.exitStatus, 0) << report.dump();
  EXPECT_EQ(report["result"], "won");
  EXPECT_EQ(report["stops_reached"], 2);
  EXPECT_GT(report["clock_left"].get<double>(), 0.0);
  EXPECT_GT(report["coins"].get<int>(), 0);
}

}  // namespace
}  // namespace fh::test
