#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"

namespace fh::test {
namespace {

using nlohmann::json;

// Whole levels driven by the autopilot: refineries with their worker, pumps, document checks
// and city gates, each level won by driving within its clock, with the win's coins credited.
class AutopilotWins : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotWins, TheLevelWithinItsClock) {
  const int level = GetParam();
  const ProcessResult r = RunGame({"--headless", "--autopilot", "--level", std::to_string(level), "--seed", "1",
                                   "--data-dir", FreshDir("fh-win-" + std::to_string(level))},
                                  {});
  ASSERT_FALSE(r.answers.empty()) << r.stderrText;
  const json& report = r.answers.back();
  EXPECT_EQ(report["level"], level);
  EXPECT_EQ(report["result"], "won") << report.dump();
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_GT(report["clock_left"].get<double>(), 0.0) << report.dump();
  EXPECT_GT(report["coins"].get<int>(), 0) << report.dump();
}

INSTANTIATE_TEST_SUITE_P(MountainAndCity, AutopilotWins,
                         ::testing::Values(3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19, 21, 22, 23, 24),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// City levels that start without the trailer: the tanker is fetched at the pickup on the way.
INSTANTIATE_TEST_SUITE_P(TankerPickup, AutopilotWins, ::testing::Values(15, 18, 20),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The clock cut to two seconds right after the objective screen: the time-out loss shows the
// failure popup, then the failed panel with the game frozen, and never the complete panel.
TEST(LevelOutcomeEndToEnd, ClockCutShortLosesWithTheFailedPanelFrozen) {
  const json drivePanel = {{"path", {"MountainEnvironment", "GameCanvas"}}, {"component", "DriveButtons"}};
  // A panel is shown by its canvas, which the result sequences enable.
  const auto shown = [](const char* panel) {
    return json{{"op", "get"}, {"path", {"UI_Panels", panel}}, {"component", "Canvas"}, {"field", "enabled"}};
  };
  json cut = drivePanel;
  cut.update({{"op", "set"}, {"field", "levelTimer"}, {"value", 2.0}});
  json clock = drivePanel;
  clock.update({{"op", "get"}, {"field", "levelTimer"}});
  const std::vector<json> steps = {
      {{"op", "advance"}, {"seconds", 4}},
      {{"op", "click"}, {"path", {"UI_Panels", "ObjectivePanel", "Card", "PlayButton"}}},  // 1
      {{"op", "advance"}, {"seconds", 0.5}},
      cut,                                                                 // 3
      {{"op", "advance"}, {"seconds", 4}},                                 // the clock runs out
      shown("LevelFailedPanel"),                                           // 5: still the popup
      {{"op", "advance"}, {"seconds", 6}},
      shown("LevelFailedPanel"),                                           // 7
      shown("LevelCompletePanel"),                                         // 8
      {{"op", "time"}},                                                    // 9
      clock,                                                               // 10
  };
  std::vector<std::string> script;
  for (const json& s : steps) script.push_back(s.dump());
  const ProcessResult r = RunGame({"--headless", "--automation", "--level", "3", "--seed", "1", "--data-dir",
                                   FreshDir("fh-clock-out")},
                                  script);
  ASSERT_EQ(r.answers.size(), script.size()) << r.stderrText;
  EXPECT_EQ(r.answers[1]["ok"], true) << r.answers[1].dump();
  EXPECT_FALSE(r.answers[3].contains("error")) << r.answers[3].dump();
  EXPECT_EQ(r.answers[5]["value"], false) << r.answers[5].dump();
  EXPECT_EQ(r.answers[7]["value"], true) << r.answers[7].dump();
  EXPECT_EQ(r.answers[8]["value"], false) << r.answers[8].dump();
  EXPECT_EQ(r.answers[9]["timeScale"], 0.0) << r.answers[9].dump();
  EXPECT_LE(r.answers[10]["value"].get<double>(), 0.0) << r.answers[10].dump();
}

}  // namespace
}  // namespace fh::test
