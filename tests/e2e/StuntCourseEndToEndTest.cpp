#include <gtest/gtest.h>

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

}  // namespace
}  // namespace fh::test
