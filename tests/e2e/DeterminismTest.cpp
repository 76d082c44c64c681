// The same level with the same seed plays out the same: result, truck pose, coins and store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProcess.h"

namespace fh::test {
namespace {

// The store keys a played level writes: coins, the completion record, the focus of the lists.
std::vector<std::string> StoreKeys(int level) {
  const std::string n = std::to_string(level);
  return {"TotalCashEarned", "ScoreLevel0" + n, "TimeLevel0" + n, "LeveltoLoad", "Levelcomplete" + n,
          "Level0" + std::to_string(level + 1), "Level0Cmp" + n, "Levelclear", "LevelcompleteNew",
          "Focus", "NewFocus", "RaceFocus", "CurrentCamera"};
}

ProcessResult PlayOnce(int level) {
  std::vector<std::string> lines = {R"({"op":"autopilot"})",
                                    R"({"op":"object","path":[{"instance":"TruckInteractionPoints"}]})"};
  for (const std::string& key : StoreKeys(level)) lines.push_back(R"({"op":"store.get","key":")" + key + "\"}");
  return RunGame({"--headless", "--automation", "--level", std::to_string(level), "--seed", "1", "--data-dir",
                  FreshDir("fh-e2e-same")},
                 lines);
}

TEST(Determinism, TwoRunsWithTheSameSeedEndTheSame) {
  // A Mountain level with the crane, a City level, and the race with four computer trucks.
  for (int level : {8, 21, 29}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const ProcessResult a = PlayOnce(level), b = PlayOnce(level);
    const size_t lines = 2 + StoreKeys(level).size();
    ASSERT_EQ(a.answers.size(), lines) << a.stderrText;
    ASSERT_EQ(b.answers.size(), lines) << b.stderrText;
    EXPECT_EQ(a.answers[0]["result"], "won") << a.answers[0].dump();
    for (size_t i = 0; i < lines; ++i) EXPECT_EQ(a.answers[i], b.answers[i]) << "line " << i;
    // What is compared: the result line with its coins, the truck's pose, the stored record.
    EXPECT_TRUE(a.answers[0]["coins"].is_number()) << a.answers[0].dump();
    EXPECT_TRUE(a.answers[1]["position"].is_array()) << a.answers[1].dump();
    EXPECT_TRUE(a.answers[1]["rotation"].is_array()) << a.answers[1].dump();
    EXPECT_GT(a.answers[2]["value"].get<double>(), 0) << "the win's coins are in the store";
    EXPECT_EQ(a.answers[5]["value"], level + 1) << "the win is in the store";
  }
}

}  // namespace
}  // namespace fh::test
