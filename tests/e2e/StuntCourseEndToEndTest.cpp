#include <gtest/gtest.h>

#include <algorithm>

#include "GameProcess.h"

namespace fh::test {
namespace {

using nlohmann::json;

json Click(std::vector<json> path) { return {{"op", "click"}, {"path", std::move(path)}}; }
json Find(const char* name) { return {{"find", name}}; }
json Wait(double s) { return {{"op", "advance"}, {"seconds", s}}; }

// A player's way into the stunt course, by clicks only: the main menu's entry, the showroom's
// select, level 1 of the list, and the course's objective card; the course then runs.
TEST(StuntCourseEndToEnd, ClicksFromTheMainMenuIntoCourseLevelOne) {
  const std::vector<json> steps = {
      Wait(16),                                                   // start-up, then the menu settles
      Click({"Canvas", "DailyRewardParent", Find("CloseBtn")}),  // 1: the first start offers the daily reward
      Click({"Canvas", "MainMenu", Find("StuntCourseBtn")}),     // 2
      Wait(1),
      {{"op", "scene"}},                                          // 4
      {{"op", "store.get"}, {"key", "mode"}},                     // 5
      Click({"ShowroomCanvas", Find("SelectBtn")}),               // 6
      Wait(2.5),
      {{"op", "scene"}},                                          // 8
      Click({"LevelSelectionCanvas", Find("Level2Btn")}),         // 9: locked, nothing happens
      Click({"LevelSelectionCanvas", Find("Level1Btn")}),         // 10
      Wait(1),
      {{"op", "scene"}},                                          // 12
      Click({"GUICanvas", Find("ObjectiveOkBtn")}),               // 13
      Wait(4),
      {{"op", "store.get"}, {"key", "level"}},                    // 15
      {{"op", "get"}, {"path", {"GamePlayController"}}, {"component", "TimeCalculation"}, {"field", "level"}},  // 16
  };
  std::vector<std::string> script;
  for (const auto& s : steps) script.push_back(s.dump());
  const ProcessResult r = RunGame({"--headless", "--automation", "--seed", "3", "--ads", "fill=0,consent=notrequired",
                                   "--data-dir", FreshDir("fh-stunt-menu")},
                                  script);
  ASSERT_EQ(r.answers.size(), script.size()) << r.stderrText;
  for (size_t click : {1u, 2u, 6u, 10u, 13u}) EXPECT_EQ(r.answers[click]["ok"], true) << click << r.answers[click].dump();
  EXPECT_EQ(r.answers[4]["name"], "VehicleSelection");
  EXPECT_EQ(r.answers[5]["value"], "career");
  EXPECT_EQ(r.answers[8]["name"], "LevelSelectionScene");
  EXPECT_EQ(r.answers[12]["name"], "StuntCourse") << "level 2 is locked; level 1 opens the course";
  EXPECT_EQ(r.answers[15]["value"], 1);
  EXPECT_EQ(r.answers[16]["value"], 1) << r.answers[16].dump();
}

// The course autopilot drives level 1 through its rings into the parking bay; the win unlocks level 2.
TEST(StuntCourseEndToEnd, AutopilotCompletesLevelOneAndUnlocksLevelTwo) {
  const ProcessResult r = RunGame({"--headless", "--autopilot", "--scene", "StuntCourse", "--seed", "1", "--ads",
                                   "fill=0,consent=notrequired", "--data-dir", FreshDir("fh-stunt-autopilot")},
                                  {});
  ASSERT_FALSE(r.answers.empty()) << r.stderrText;
  const json& report = r.answers.back();
  EXPECT_EQ(r.exitStatus, 0) << report.dump();
  EXPECT_EQ(report["result"], "won") << report.dump();
  EXPECT_EQ(report["level"], 1);
  EXPECT_EQ(report["rings"], 6) << "five rings and the parking finish";
  EXPECT_EQ(report["unlocked_level"], 2);
}


// Free driving by clicks: the showroom's FREE DRIVE choice, its SELECT, and the back key home to
// the showroom again.
TEST(StuntCourseEndToEnd, FreeDriveByClicksFromTheShowroomAndEscapeBack) {
  const std::vector<json> steps = {
      Click({"ShowroomCanvas", Find("FreeModeBtn")}),  // 0
      Click({"ShowroomCanvas", Find("SelectBtn")}),    // 1
      Wait(2),
      {{"op", "scene"}},                               // 3
      Click({"FreeModeCanvas", Find("GasBtn")}),       // 4: a pedal a finger reaches
      {{"op", "key"}, {"key", "Escape"}, {"down", true}},
      Wait(0.2),
      {{"op", "key"}, {"key", "Escape"}, {"down", false}},
      Wait(0.5),
      {{"op", "scene"}},                               // 9
  };
  std::vector<std::string> script;
  for (const auto& s : steps) script.push_back(s.dump());
  const ProcessResult r = RunGame({"--headless", "--automation", "--scene", "VehicleSelection", "--ads",
                                   "fill=0,consent=notrequired", "--data-dir", FreshDir("fh-stunt-free")},
                                  script);
  ASSERT_EQ(r.answers.size(), script.size()) << r.stderrText;
  for (size_t click : {0u, 1u, 4u}) EXPECT_EQ(r.answers[click]["ok"], true) << click << r.answers[click].dump();
  EXPECT_EQ(r.answers[3]["name"], "freemode");
  EXPECT_EQ(r.answers[9]["name"], "VehicleSelection");
}

// Every course level, reached as by play (unlocked up to it), is won by the course autopilot
// through all its rings into the parking bay; the last level unlocks nothing beyond itself.
class StuntCourseLevels : public ::testing::TestWithParam<int> {};

TEST_P(StuntCourseLevels, AutopilotWinsTheLevelThroughAllItsRings) {
  const int level = GetParam();
  const std::string dir = FreshDir("fh-stunt-level");
  const std::vector<std::string> seed = {
      json{{"op", "store.set"}, {"key", "level"}, {"type", "int"}, {"value", level}}.dump(),
      json{{"op", "store.set"}, {"key", "UnlockedLevel"}, {"type", "int"}, {"value", level}}.dump(),
      json{{"op", "store.save"}}.dump()};
  const std::vector<std::string> common = {"--headless", "--ads", "fill=0,consent=notrequired", "--data-dir", dir};
  std::vector<std::string> args = common;
  args.push_back("--automation");
  ASSERT_EQ(RunGame(args, seed).answers.size(), seed.size());
  args = common;
  for (const char* a : {"--autopilot", "--scene", "StuntCourse", "--seed", "1"}) args.push_back(a);
  const ProcessResult r = RunGame(args, {});
  ASSERT_FALSE(r.answers.empty()) << r.stderrText;
  const json& report = r.answers.back();
  EXPECT_EQ(report["result"], "won") << report.dump();
  EXPECT_EQ(report["level"], level);
  EXPECT_EQ(report["rings"], 4 + level + 1) << "its rings and the parking finish";
  EXPECT_EQ(report["unlocked_level"], std::min(level + 1, 10));
}

INSTANTIATE_TEST_SUITE_P(Course, StuntCourseLevels, ::testing::Range(2, 11));

}  // namespace
}  // namespace fh::test
