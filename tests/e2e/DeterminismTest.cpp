// The same level with the same seed plays out the same: result, truck pose and store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProcess.h"

namespace fh::test {
namespace {

ProcessResult PlayOnce(int level) {
  const std::string n = std::to_string(level);
  return RunGame({"--headless", "--automation", "--level", n, "--seed", "1", "--data-dir", FreshDir("fh-e2e-same")},
                 {R"({"op":"autopilot"})",
                  R"({"op":"object","path":[{"instance":"TruckInteractionPoints"}]})",
                  R"({"op":"store.get","key":"TotalCashEarned"})", R"({"op":"store.get","key":"ScoreLevel0)" + n + "\"}",
                  R"({"op":"store.get","key":"TimeLevel0)" + n + "\"}", R"({"op":"store.get","key":"LeveltoLoad"})"});
}

TEST(Determinism, TwoRunsWithTheSameSeedEndTheSame) {
  for (int level : {8, 21}) {
    const ProcessResult a = PlayOnce(level), b = PlayOnce(level);
    ASSERT_EQ(a.answers.size(), 6u) << a.stderrText;
    ASSERT_EQ(b.answers.size(), 6u) << b.stderrText;
    EXPECT_EQ(a.answers[0]["result"], "won") << a.answers[0].dump();
    for (size_t i = 0; i < a.answers.size(); ++i) EXPECT_EQ(a.answers[i], b.answers[i]) << "level " << level << ", line " << i;
    EXPECT_TRUE(a.answers[1]["position"].is_array()) << "the truck's pose is compared: " << a.answers[1].dump();
    EXPECT_EQ(a.answers[5]["value"], level + 1) << "the win is in the store";
  }
}

}  // namespace
}  // namespace fh::test
