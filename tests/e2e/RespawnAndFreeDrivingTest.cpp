// The real binary, headless: the autopilot on the free map, and a respawn stepped into while
// the autopilot drives a Mountain level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace fh::test {
namespace {

// Looks from the back for the last object with a result key, because the answer to quit may follow
// the report. Returns null when there is none.
nlohmann::json Report(const ProcessResult& r) {
  for (auto it = r.answers.rbegin(); it != r.answers.rend(); ++it)
    if (it->is_object() && it->contains("result")) return *it;
  return {};
}

// Straight-line distance in all three axes, so a truck left at the height of 150 counts as far
// away even right above the road.
double Distance(const nlohmann::json& a, const nlohmann::json& b) {
  double sum = 0;
  for (int i = 0; i < 3; ++i) sum += std::pow(a[i].get<double>() - b[i].get<double>(), 2);
  return std::sqrt(sum);
}

TEST(FreeDrivingEndToEnd, TheAutopilotCompletesMissionsThenWinsWithTheFinalDelivery) {
  const ProcessResult r =
      RunGame({"--headless", "--autopilot", "--level", "25", "--seed", "1", "--data-dir", FreshDir("fh-free")}, {});
  const nlohmann::json report = Report(r);
  ASSERT_TRUE(report.is_object()) << r.stdoutText << r.stderrText;
  EXPECT_EQ(report["result"], "won") << report.dump();
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_GE(report["missions_completed"].get<int>(), 3) << report.dump();  // two, then the final delivery
  EXPECT_GT(report["clock_left"].get<double>(), 0.0);
  // 100 coins a mission on top of the win's.
  EXPECT_GE(report["coins"].get<int>(), 100 * report["missions_completed"].get<int>()) << report.dump();
}

// Lifts the truck away in the middle of an autopilot run, calls resetcar and compares where it
// lands with the last trigger it had passed.
TEST(RespawnEndToEnd, PushedOffTheRoadTheTruckComesBackToTheLastTriggerAndTheLevelIsStillWon) {
  // The closing bracket is left off so that a child index can be added before it. The j delimiter
  // is needed because the text holds a bracket followed by a quote, which would end a plain raw
  // string.
  const std::string group = R"j(["LevelsParent","Level03","Stop"," (0)","ReSpawn_Triggers")j";
  const std::string truck = R"([{"instance":"TruckInteractionPoints"}])";
  // These seven commands give answers 0 to 6. No frame is asked for between resetcar and the
  // second position read, so the autopilot is not told to drive on before the landing point is
  // taken.
  std::vector<std::string> script = {
      R"({"op":"advance","seconds":35})",
      R"({"op":"get","path":)" + group + R"(],"component":"CheckpointContainer","field":"currentIndex"})",
      R"({"op":"set","path":)" + truck + R"(,"component":"Transform","field":"position","value":[0,150,0]})",
      R"({"op":"frames","count":10})",
      R"({"op":"get","path":)" + truck + R"(,"component":"Transform","field":"position"})",
      R"({"op":"call","path":[{"instance":"DriveButtons"}],"component":"DriveButtons","operation":"resetcar"})",
      R"({"op":"get","path":)" + truck + R"(,"component":"Transform","field":"position"})",
  };
  // The script is written before the run, when the index of the last trigger is not yet known, so
  // the first eight positions are all read and the right one is picked afterwards.
  constexpr int kTriggersRead = 8;
  for (int i = 0; i < kTriggersRead; ++i)
    script.push_back(R"({"op":"get","path":)" + group + "," + std::to_string(i) +
                     R"(],"component":"Transform","field":"position"})");
  // Gives the autopilot time to finish the level, so that its report is printed before quit.
  script.push_back(R"({"op":"advance","seconds":420})");
  script.push_back(R"({"op":"quit"})");
  const ProcessResult r = RunGame({"--headless", "--autopilot", "--automation", "--level", "3", "--seed", "1",
                                   "--data-dir", FreshDir("fh-respawn")},
                                  script);
  // More lines than commands are allowed, since the autopilot's report may add its own.
  ASSERT_GE(r.answers.size(), script.size()) << r.stdoutText << r.stderrText;
  for (size_t i = 0; i < 7; ++i) ASSERT_EQ(r.answers[i]["ok"], true) << script[i] << " " << r.answers[i].dump();
  const int passed = r.answers[1]["value"].get<int>();
  ASSERT_GE(passed, 1);
  ASSERT_LE(passed, kTriggersRead);
  ASSERT_EQ(r.answers[7 + passed - 1]["ok"], true) << r.answers[7 + passed - 1].dump();
  // currentIndex is used as the number of triggers passed, so the last one is at index passed - 1.
  // With 3 passed this is answer 9, the position of trigger 2. Only this read has to succeed, so a
  // group with fewer than eight triggers can still pass.
  const nlohmann::json& target = r.answers[7 + passed - 1]["value"];
  EXPECT_GT(Distance(r.answers[4]["value"], target), 50.0);  // really pushed away
  EXPECT_LT(Distance(r.answers[6]["value"], target), 0.5);   // back on the road at the last trigger
  const nlohmann::json report = Report(r);
  EXPECT_EQ(report["result"], "won") << report.dump();
}

}  // namespace
}  // namespace fh::test
