// Bad level files: each gives one message naming the file and the field, and nothing crashes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/levels/DataRoot.h"
#include "content/levels/LevelData.h"
#include "platform/core/Log.h"

namespace fh::content {
namespace {

using nlohmann::json;

// A small valid level 7: a straight road north, a refinery, a pump, a tunnel.
json ValidLevel() {
  // The text is parsed anew on each call, so a caller gets its own object to spoil without
  // touching another's. Fields lean on one another: index 7 goes with mode "mountain", and the
  // stops, zone and respawn lie close to the centre line, which runs along x = 0 from z = 0 to
  // 500. The tag "TunnalS" is spelled as the loader knows it; "Tunnel" is one of the faults below.
  return json::parse(R"({
    "index": 7, "mode": "mountain", "levelTimer": 300.0, "levelBonus": 275.0,
    "Objective": "Fill the tanker at the refinery, then deliver the fuel to the pump.",
    "start": {"pos": [0, 0, 0], "yaw": 0},
    "route": {"width": 10, "closed": false, "points": [[0, 0, 0], [0, 0, 250], [0, 0, 500]]},
    "stops": [
      {"tag": "Refinery", "pos": [2.5, 0, 150], "yaw": 0, "size": [17, 6, 10],
       "building": {"model": "refinery", "pos": [21, 0, 150], "yaw": -90},
       "respawn": [{"pos": [2.5, 0, 60], "yaw": 0}]},
      {"tag": "FuelPump", "pos": [2.5, 0, 450], "yaw": 0, "size": [17, 6, 10]}
    ],
    "zones": [{"tag": "TunnalS", "pos": [0, 0, 300], "yaw": 0, "size": [12, 8, 6]}],
    "traffic": [{"vehicles": 2, "points": [[2.5, 0, 10], [2.5, 0, 490]]}],
    "decor": {"textureSet": -1, "trees": 0.6, "cliffSide": "left", "buildings": 0.05}
  })");
}

// Guards the fault tables: if the unspoiled fixture failed to load, a row there could report the
// fixture's own fault instead of the one it planted.
TEST(LevelDataErrorsTest, TheValidFixtureLoads) {
  // The second argument is only the name that messages begin with; the text is handed over
  // directly and no file needs to exist.
  const LevelLoad load = ParseLevelJson(ValidLevel().dump(), "level07.json");
  // Has to be an ASSERT, since the next line reads through load.level, which is there only after a
  // successful load.
  ASSERT_TRUE(load) << load.error;
  const LevelData& level = *load.level;
  EXPECT_EQ(level.mode, LevelMode::Mountain);
  EXPECT_FLOAT_EQ(level.levelTimer, 300.0f);
  EXPECT_EQ(level.totalStops(), 2);
  ASSERT_TRUE(level.stops[0].building);
  EXPECT_EQ(level.stops[0].building->model, "refinery");
  EXPECT_EQ(level.stops[0].respawn.size(), 1u);
  EXPECT_FALSE(level.stops[1].building);
  // The fixture's zone names no stop, and -1 is how the loaded data says so; 0 would mean the
  // first stop.
  EXPECT_EQ(level.zones[0].stop, -1);
  EXPECT_EQ(level.traffic[0].vehicles, 2);
  EXPECT_FALSE(level.race);
}

// Each row spoils a fresh copy of the fixture and states the exact message. Field paths count from
// zero, so stops[1] is the fuel pump.
TEST(LevelDataErrorsTest, EachFaultGivesOneClearMessage) {
  struct Case {
    const char* name;
    // Edits the json in place, before it is turned back into text, so a row can plant a wrong type
    // or drop a field as easily as change a number.
    std::function<void(json&)> spoil;
    std::string message;  // the whole message, after "level07.json: "
  };
  // A row must trip its own check and no earlier one. The road too long keeps each coordinate
  // inside the 50000 m limit: 49000 m out to z = -49000, then 98000 m back to z = 49000, makes
  // 147000 m. The huge number 1e300 fits a double but not a float. Distances off the road count
  // height too: the zone lifted to y = 30 over the centre line is 30.0 m away. The 10001 traffic
  // points are one more than allowed.
  const Case cases[] = {
      {"missing field", [](json& j) { j.erase("levelTimer"); }, "levelTimer: missing"},
      {"missing nested field", [](json& j) { j["stops"][0].erase("size"); }, "stops[0].size: missing"},
      {"wrong type", [](json& j) { j["levelTimer"] = "fast"; }, "levelTimer: expected a number, got string"},
      {"short point", [](json& j) { j["route"]["points"][1] = {0, 0}; },
       "route.points[1]: expected [x, y, z], got 2 entries"},
      {"object for array", [](json& j) { j["zones"] = json::object(); }, "zones: expected an array, got object"},
      {"fraction for integer", [](json& j) { j["traffic"][0]["vehicles"] = 2.5; },
       "traffic[0].vehicles: expected an integer, got 2.5"},
      {"huge number", [](json& j) { j["levelTimer"] = 1e300; }, "levelTimer: number out of range"},
      {"unknown stop tag", [](json& j) { j["stops"][1]["tag"] = "Refinary"; },
       "stops[1].tag: unknown zone tag \"Refinary\""},
      {"unknown zone tag", [](json& j) { j["zones"][0]["tag"] = "Tunnel"; }, "zones[0].tag: unknown zone tag \"Tunnel\""},
      {"zone tag as a stop", [](json& j) { j["stops"][1]["tag"] = "TunnalS"; },
       "stops[1].tag: \"TunnalS\" is a zone, not a stop"},
      {"free-driving hub elsewhere", [](json& j) { j["stops"][0]["tag"] = "FreeMode"; },
       "stops[0].tag: \"FreeMode\" is only for the free-driving level"},
      {"stop off the route", [](json& j) { j["stops"][1]["pos"] = {40, 0, 450}; },
       "stops[1]: off the road: 40.0 m from the nearest centre line, at most 16.0 m"},
      {"zone above the route", [](json& j) { j["zones"][0]["pos"] = {0, 30, 300}; },
       "zones[0]: off the road: 30.0 m from the nearest centre line, at most 16.0 m"},
      {"respawn off the route", [](json& j) { j["stops"][0]["respawn"][0]["pos"] = {100, 0, 60}; },
       "stops[0].respawn[0]: off the road: 100.0 m from the nearest centre line, at most 16.0 m"},
      {"mode of another range", [](json& j) { j["mode"] = "city"; }, "mode: level 7 is \"mountain\", not \"city\""},
      {"unknown mode", [](json& j) { j["mode"] = "desert"; },
       "mode: unknown mode \"desert\" (known: mountain, city, free, race)"},
      {"index out of range", [](json& j) { j["index"] = 31; }, "index: 31 is not a level (0..29)"},
      {"unnumbered wrong-way zone",
       [](json& j) { j["zones"].push_back({{"tag", "WrongWay"}, {"name", "left"}, {"pos", {0, 0, 200}}, {"yaw", 0},
                                           {"size", {12, 6, 6}}}); },
       "zones[1].name: a \"WrongWay\" zone is named by a number, got \"left\""},
      {"zone under a missing stop", [](json& j) { j["zones"][0]["stop"] = 5; },
       "zones[0].stop: no stop 5 (the level has 2)"},
      {"race data on a mountain level",
       [](json& j) { j["race"] = {{"RacestopsCount", 3}, {"computerTrucks", 1}}; },
       "race: only race levels (26..29) have one"},
      {"unknown building", [](json& j) { j["stops"][0]["building"]["model"] = "castle"; },
       "stops[0].building.model: unknown building \"castle\" (known: refinery, fuelStation, docsOffice, "
       "tankerGarage, crane)"},
      {"no stops", [](json& j) { j["stops"] = json::array(); }, "stops: has 0 entries, needs at least 1"},
      {"negative width", [](json& j) { j["route"]["width"] = -10; }, "route.width: must be positive"},
      // The world's limits: numbers that parse but would break or stall the build.
      {"a height beyond the world", [](json& j) { j["route"]["points"][1][1] = 9223372036854775808.0; },
       "route.points[1].y: 9.223372e+18 is out of range (-2000..2000 m)"},
      {"a height of a million metres", [](json& j) { j["stops"][0]["pos"][1] = 1e6; },
       "stops[0].pos.y: 1000000 is out of range (-2000..2000 m)"},
      {"a traffic point far away", [](json& j) { j["traffic"][0]["points"][0][0] = -1e5; },
       "traffic[0].points[0].x: -100000 is out of range (-50000..50000 m)"},
      {"a road too long", [](json& j) { j["route"]["points"][2] = {0, 0, 49000}; j["route"]["points"][1] = {0, 0, -49000}; },
       "route.points: the line is 147000.0 m long, at most 100000.0 m"},
      {"a road wider than any", [](json& j) { j["route"]["width"] = 1e5; }, "route.width: must be at most 100.0 m"},
      {"a zone as big as a country", [](json& j) { j["zones"][0]["size"] = {1e5, 8, 6}; },
       "zones[0].size: sizes must be at most 2000.0 m"},
      {"a yaw of a billion degrees", [](json& j) { j["start"]["yaw"] = 1e9; },
       "start.yaw: 1e+09 is out of range (-3600..3600)"},
      {"too many vehicles", [](json& j) { j["traffic"][0]["vehicles"] = 100000; },
       "traffic[0].vehicles: 100000 is out of range (1..64)"},
      {"a clock of years", [](json& j) { j["levelTimer"] = 1e9; }, "levelTimer: 1e+09 is out of range (0..86400)"},
      {"too many points", [](json& j) { j["traffic"][0]["points"] = json::array(); for (int i = 0; i < 10001; ++i) j["traffic"][0]["points"].push_back({2.5, 0, i * 0.01}); },
       "traffic[0].points: has 10001 entries, at most 10000"},
      {"texture set out of range", [](json& j) { j["decor"]["textureSet"] = 4; },
       "decor.textureSet: must be 0..3, or -1 for random"},
  };
  for (const Case& c : cases) {
    // Built inside the loop so that faults don't pile up from row to row; with a shared object the
    // second row would still lack its levelTimer.
    json j = ValidLevel();
    c.spoil(j);
    const LevelLoad load = ParseLevelJson(j.dump(), "level07.json");
    EXPECT_FALSE(load) << c.name;
    // Compares the whole string, so a second complaint or extra wording fails as well. EXPECT lets
    // the remaining rows run, and the row's name tells which one broke.
    EXPECT_EQ(load.error, "level07.json: " + c.message) << c.name;
  }
}

// The computer trucks' pace comes from the race's own file, so it is checked like the rest.
TEST(LevelDataErrorsTest, ARaceNeedsAPaceWithinReason) {
  // FH_SOURCE_DIR joins with the literal beside it at compile time, so it must itself be a string
  // literal. The path goes straight to the source tree and doesn't depend on the current data
  // root.
  std::ifstream in(FH_SOURCE_DIR "/data/levels/level29.json");
  const json real = json::parse(in);
  // The real file must pass first, or the messages below could stem from something other than the
  // pace.
  ASSERT_TRUE(ParseLevelJson(real.dump(), "level29.json")) << "the shipped race loads";
  struct Case {
    std::function<void(json&)> spoil;
    const char* message;
  };
  // One row each for a pace that is absent, one just under the lower bound of 1, and one of the
  // wrong type.
  const Case cases[] = {
      {[](json& j) { j["race"].erase("pace"); }, "race.pace: missing"},
      {[](json& j) { j["race"]["pace"] = 0; }, "race.pace: 0 is out of range (1..60)"},
      {[](json& j) { j["race"]["pace"] = "fast"; }, "race.pace: expected a number, got string"},
  };
  for (const Case& c : cases) {
    json j = real;
    c.spoil(j);
    // The std::string is needed because two plain character pointers can't be added.
    EXPECT_EQ(ParseLevelJson(j.dump(), "level29.json").error, "level29.json: " + std::string(c.message));
  }
}

TEST(LevelDataErrorsTest, TextThatIsNotALevelObjectIsRefused) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The first three rows fail in the JSON parser, whose own wording follows the colon, so only the
  // start of the message is given. The last two are valid JSON whose top level is an array or null
  // instead of an object.
  const Case cases[] = {
      {R"({"index": 7, "mode": )", "level07.json: not valid JSON: "},
      {"", "level07.json: not valid JSON: "},
      {"\xff\xfe garbage", "level07.json: not valid JSON: "},
      {"[1, 2]", "level07.json: expected an object, got array"},
      {"null", "level07.json: expected an object, got null"},
  };
  for (const Case& c : cases) {
    const LevelLoad load = ParseLevelJson(c.text, "level07.json");
    EXPECT_FALSE(load);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with"; otherwise it is npos.
    EXPECT_EQ(load.error.rfind(c.message, 0), 0u) << load.error;
  }
}

// Gives each test an empty levels directory of its own and points the data root there. The data
// root and the log are shared by the whole process, so both are put in a known state around each
// test.
class LevelFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's files. Tests
    // within one process reuse the same path, which works because TearDown removes it.
    root_ = std::filesystem::temp_directory_path() / ("fh_levels_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "levels");
    SetDataRoot(root_);
    // The result is dropped on purpose: taking the lines clears what earlier tests logged, so the
    // tests can count from zero.
    Log::TakeLines();
  }
  // Runs even when an ASSERT ended the test early, so later tests find the shipped data again and
  // not a directory that is gone.
  void TearDown() override {
    SetDataRoot(FH_SOURCE_DIR "/data");
    std::filesystem::remove_all(root_);
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the loader opens the file.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / "levels" / name) << text; }

  std::filesystem::path root_;
};

TEST_F(LevelFilesTest, ALevelIsReadFromTheDataRoot) {
  EXPECT_EQ(DataRoot(), root_);
  // The number is padded to two digits: 7 becomes level07.json.
  EXPECT_EQ(LevelFilePath(7), root_ / "levels" / "level07.json");
  Write("level07.json", ValidLevel().dump());
  const LevelLoad load = LoadLevelData(7);
  ASSERT_TRUE(load) << load.error;
  EXPECT_EQ(load.level->index, 7);
  // A load that succeeds must leave the log empty.
  EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(LevelFilesTest, AFailureIsLoggedOnceNamingTheFile) {
  json j = ValidLevel();
  j["stops"][1]["tag"] = "Refinary";
  Write("level07.json", j.dump());
  const LevelLoad load = LoadLevelData(7);
  EXPECT_FALSE(load);
  // Taking the lines empties the log, so they are kept here for both checks. The logged line is
  // the load's message with "error: " in front.
  const auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "error: level07.json: stops[1].tag: unknown zone tag \"Refinary\"");
}

TEST_F(LevelFilesTest, MissingMisnumberedOrEmptyFilesGiveMessages) {
  json eight = ValidLevel();
  eight["index"] = 8;
  Write("level07.json", eight.dump());
  Write("level09.json", "");
  // A directory with a level file's name: the path exists, yet the answer must be the same as for
  // level 11, which has nothing on disk.
  std::filesystem::create_directories(root_ / "levels" / "level10.json");
  struct Case {
    int index;
    std::string message;
  };
  // Level 7's file holds index 8, so number and name disagree. For 30 and -1 the message names the
  // number instead of a file, as they lie outside 0..29.
  const Case cases[] = {
      {7, "level07.json: index: 8 in the file of level 7"},
      {9, "level09.json: not valid JSON: "},
      {10, "level10.json: no such level file (" + (root_ / "levels" / "level10.json").string() + ")"},
      {11, "level11.json: no such level file (" + (root_ / "levels" / "level11.json").string() + ")"},
      {30, "level 30: no such level (0..29)"},
      {-1, "level -1: no such level (0..29)"},
  };
  for (const Case& c : cases) {
    const LevelLoad load = LoadLevelData(c.index);
    EXPECT_FALSE(load) << c.index;
    EXPECT_EQ(load.error.rfind(c.message, 0), 0u) << load.error;
  }
}

// The variable stays set while the override is tried, which shows that the override beats it; the
// source tree is reached only once both are gone. The test changes state of the whole process, so
// it puts back the variable and the data root at the end.
TEST(DataRootTest, TheOverrideWinsThenTheEnvironmentThenTheSourceTree) {
  const char* before = std::getenv("FUELHAUL_DATA");
  // Copied into a string because the pointer from getenv may no longer hold the old value after
  // setenv.
  const std::string saved = before ? before : "";
  SetDataRoot("");
  ::setenv("FUELHAUL_DATA", "/tmp/fh-data-from-env", 1);
  EXPECT_EQ(DataRoot(), "/tmp/fh-data-from-env");
  SetDataRoot("/tmp/fh-data-override");
  EXPECT_EQ(DataRoot(), "/tmp/fh-data-override");
  SetDataRoot("");
  ::unsetenv("FUELHAUL_DATA");
  EXPECT_TRUE(std::filesystem::exists(DataRoot() / "levels" / "level00.json")) << DataRoot();
  if (!saved.empty()) ::setenv("FUELHAUL_DATA", saved.c_str(), 1);
  SetDataRoot(FH_SOURCE_DIR "/data");
}

}  // namespace
}  // namespace fh::content
