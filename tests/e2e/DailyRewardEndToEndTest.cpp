#include <gtest/gtest.h>

#include "GameProcess.h"

namespace fh::test {
namespace {

using nlohmann::json;

json Click(const char* name) {
  return {{"op", "click"}, {"path", {"Canvas", "DailyRewardParent", {{"find", name}}}}};
}
json Wait(double s) { return {{"op", "advance"}, {"seconds", s}}; }

// A fresh store: the menu offers the first day's reward; claimed and collected by clicks, its
// 100 coins are in the stored balance, and a second claim the same day gives nothing more.
// Past midnight into the next month (the clock set by automation), the next visit offers day 2.
TEST(DailyRewardEndToEnd, TheFirstDaysCoinsClaimedByClicksReachTheStoredBalance) {
  const std::vector<json> steps = {
      Wait(11),  // start-up hands over to the menu after 10 s
      {{"op", "scene"}},
      Wait(1),
      Click("ClaimBtn"),  // 3
      Wait(0.5),
      Click("CollectBtn"),  // 5
      {{"op", "store.get"}, {"key", "TotalCashEarned"}},
      {{"op", "store.get"}, {"key", "Reward Day"}},
      {{"op", "store.get"}, {"key", "LastLogIn"}},
      {{"op", "click"}, {"path", {"Canvas", "MainMenu", {{"find", "DailyRewardBtn"}}}}},  // 9
      Click("ClaimBtn"),  // 10: not ready
      {{"op", "store.get"}, {"key", "TotalCashEarned"}},
      Click("CloseBtn"),
      {{"op", "clock"}, {"set", "2026-04-01T00:00:05"}},  // 13: past midnight into the next month
      {{"op", "scene.load"}, {"name", "MainMenu"}},           // a new menu visit offers day 2
      Wait(4),
      Click("ClaimBtn"),  // 16
      {{"op", "store.get"}, {"key", "TotalCashEarned"}},
      {{"op", "clock"}, {"set", "2026-04-01T25:00:00"}},  // 18: refused
  };
  std::vector<std::string> script;
  for (const auto& s : steps) script.push_back(s.dump());
  const ProcessResult r = RunGame({"--headless", "--automation", "--seed", "3", "--ads", "fill=0,consent=notrequired",
                                   "--clock", "2026-03-31T23:50:00", "--data-dir", FreshDir("fh-daily")},
                                  script);
  ASSERT_EQ(r.answers.size(), script.size()) << r.stderrText;
  EXPECT_EQ(r.answers[1]["name"], "MainMenu");
  for (size_t click : {3u, 5u, 9u, 10u}) EXPECT_EQ(r.answers[click]["ok"], true) << click << r.answers[click].dump();
  EXPECT_EQ(r.answers[6]["value"], 100) << r.answers[6].dump();
  EXPECT_EQ(r.answers[7]["value"], 1);
  EXPECT_EQ(r.answers[8]["value"], 31);
  EXPECT_EQ(r.answers[11]["value"], 100) << r.answers[11].dump();
  EXPECT_EQ(r.answers[13]["clock"], "2026-04-01T00:00:05") << r.answers[13].dump();
  EXPECT_EQ(r.answers[16]["ok"], true) << r.answers[16].dump();
  EXPECT_EQ(r.answers[17]["value"], 300) << r.answers[17].dump();
  EXPECT_EQ(r.answers[18]["ok"], false);
}

}  // namespace
}  // namespace fh::test
