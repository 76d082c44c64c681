/*
 * Checks that races are won or lost by pace and that city traffic keeps to its lanes, by running
 * the game headless and reading its JSON answers. The race tests let the autopilot drive: RunRace
 * starts it at a given pace and Report picks the result object out of the output. The traffic test
 * scripts the truck by hand instead, reads the vehicle positions before and after six seconds, and
 * measures them with DistanceToChain against the lane points in the level's own data file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace fh::test {
namespace {

// Searches from the back for the last object with a result key, since other lines may stand around
// it. Without one it returns null, and reading a key from a const null throws, so callers check
// is_object first.
nlohmann::json Report(const ProcessResult& r) {
  for (auto it = r.answers.rbegin(); it != r.answers.rend(); ++it)
    if (it->is_object() && it->contains("result")) return *it;
  return {};
}

ProcessResult RunRace(int level, const char* pace) {
  return RunGame({"--headless", "--autopilot", "--level", std::to_string(level), "--autopilot-pace", pace, "--seed",
                  "1", "--data-dir", FreshDir("fh-race")},
                 {});
}

// The autopilot drives every lap of each circuit ahead of the computer trucks.
TEST(RaceEndToEnd, AutopilotWinsEveryRace) {
  for (int level = 26; level <= 29; ++level) {
    // Names the level in a failure message, which the loop would otherwise leave out.
    SCOPED_TRACE(level);
    const ProcessResult r = RunRace(level, "1");
    const nlohmann::json report = Report(r);
    ASSERT_TRUE(report.is_object()) << r.stdoutText << r.stderrText;
    EXPECT_EQ(report["result"], "won") << report.dump();
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(report["coins"], 600);
    EXPECT_EQ(report["popup_title"], "Congratulations You Win");
  }
}

// At half its pace the computer trucks finish first.
TEST(RaceEndToEnd, SlowAutopilotLosesTheLastRace) {
  const ProcessResult r = RunRace(29, "0.5");
  const nlohmann::json report = Report(r);
  ASSERT_TRUE(report.is_object()) << r.stdoutText << r.stderrText;
  EXPECT_EQ(report["result"], "lost") << report.dump();
  EXPECT_EQ(report["popup_title"], "Race Ended , You Lose");
  EXPECT_EQ(report["coins"], 0);
}

// Zero itself is refused, while 1 is accepted, as the winning races above show. The option's name
// must appear on stderr and no result may be reported, so the level was not played at some
// corrected pace.
TEST(RaceEndToEnd, PaceOutsideZeroToOneIsRefused) {
  for (const char* pace : {"0", "1.5"}) {
    SCOPED_TRACE(pace);
    const ProcessResult r = RunRace(26, pace);
    EXPECT_NE(r.exitStatus, 0);
    EXPECT_NE(r.stderrText.find("--autopilot-pace"), std::string::npos) << r.stderrText;
    EXPECT_TRUE(Report(r).is_null());
  }
}

// Metres from `p` to the nearest segment of the chain, in the ground plane.
double DistanceToChain(const std::vector<std::array<double, 3>>& chain, double x, double z) {
  // Also the result for a chain of fewer than two points, which has no segment; it then fails a
  // distance limit.
  double best = 1e9;
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    const double ax = chain[i][0], az = chain[i][2], bx = chain[i + 1][0], bz = chain[i + 1][2];
    const double dx = bx - ax, dz = bz - az, len2 = dx * dx + dz * dz;
    // How far along the segment the nearest point lies, held between its ends. From (0,0) to
    // (10,0), the point (13,4) gives 1.3, cut to 1, so the distance is 5 from the far end. A
    // segment of no length uses its start and avoids dividing by zero.
    const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (z - az) * dz) / len2, 0.0, 1.0) : 0.0;
    best = std::min(best, std::hypot(x - (ax + t * dx), z - (az + t * dz)));
  }
  return best;
}

// City traffic drives its lane while the truck drives.
TEST(TrafficEndToEnd, CityTrafficMovesAlongItsLanes) {
  std::ifstream file(std::string(FH_SOURCE_DIR) + "/data/levels/level19.json");
  const nlohmann::json data = nlohmann::json::parse(file);
  // The lane and the number of vehicles come from the level file, so the test follows changes to
  // that data.
  const auto chain = data["traffic"][0]["points"].get<std::vector<std::array<double, 3>>>();
  const int cars = data["traffic"][0]["vehicles"].get<int>();
  std::vector<std::string> script = {
      R"({"op":"advance","seconds":4})",
      R"({"op":"click","path":["UI_Panels","ObjectivePanel","Card","PlayButton"]})",
      R"({"op":"key","key":"W","down":true})",
      R"({"op":"advance","seconds":3})",
  };
  // Adds one position read per vehicle. It runs twice, on both sides of the six-second advance,
  // and the answer indexes below depend on that order.
  auto positions = [&] {
    for (int i = 0; i < cars; ++i) {
      script.push_back(R"({"op":"get","path":["LevelsParent","Level19","Traffic",)" + std::to_string(i) +
                       R"(],"component":"Transform","field":"position"})");
    }
  };
  positions();
  script.push_back(R"({"op":"advance","seconds":6})");
  positions();
  script.push_back(R"({"op":"get","path":["Truck0"],"component":"VehicleController","field":"speed"})");
  const ProcessResult r = RunGame(
      {"--headless", "--automation", "--level", "19", "--seed", "1", "--data-dir", FreshDir("fh-traffic")}, script);
  ASSERT_EQ(r.answers.size(), script.size()) << r.stderrText;
  int moving = 0;
  for (int i = 0; i < cars; ++i) {
    // Four set-up commands come first, and the advance between the two rounds shifts the second by
    // one more. With 3 cars the first round is answers 4 to 6 and the second 8 to 10.
    const auto& a = r.answers[4 + static_cast<size_t>(i)]["value"];
    const auto& b = r.answers[5 + static_cast<size_t>(cars + i)]["value"];
    ASSERT_TRUE(a.is_array() && b.is_array()) << a.dump() << b.dump();
    const double moved = std::hypot(b[0].get<double>() - a[0].get<double>(), b[2].get<double>() - a[2].get<double>());
    // Vehicles that stood or crept are left out of the lane check, and the count after the loop
    // makes sure that at least two were really tested.
    if (moved < 20.0) continue;
    ++moving;
    EXPECT_LT(DistanceToChain(chain, b[0].get<double>(), b[2].get<double>()), 4.0) << "car " << i << " left its lane";
  }
  EXPECT_GE(moving, 2);
  EXPECT_GT(r.answers.back()["value"].get<double>(), 10.0);  // km/h: the truck drove meanwhile
}

}  // namespace
}  // namespace fh::test
