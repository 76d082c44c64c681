#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"

namespace fh::test {
namespace {

using nlohmann::json;

json Wait(double s) { return {{"op", "advance"}, {"seconds", s}}; }
json Click(json path) { return {{"op", "click"}, {"path", std::move(path)}}; }
json AdButton(const char* name) { return Click({"AdNetwork", {{"find", name}}}); }
json Store(const char* key) { return {{"op", "store.get"}, {"key", key}}; }
const json kGameManager = {{{"instance", "GameManager"}}};

std::vector<std::string> Lines(const std::vector<json>& steps) {
  std::vector<std::string> lines;
  for (const json& s : steps) lines.push_back(s.dump());
  return lines;
}

std::vector<std::string> FileEventNames(const std::string& dir) {
  std::vector<std::string> names;
  std::ifstream in(std::filesystem::path(dir) / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) names.push_back(json::parse(line)["name"]);
  return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A player's first start: the consent dialog comes up, the ads start behind it, and the start-up
// scene leaves as soon as the interstitial chain has answered, long before its 10 s fallback.
TEST(AdsEndToEnd, AFreshStartHandsOverWhenTheInterstitialChainHasAnswered) {
  const std::vector<json> steps = {
      Wait(1.5),           AdButton("ConsentButton"),  // 1
      {{"op", "scene"}},   // 2
      Wait(3.5),           {{"op", "scene"}},  // 4
      Store("ConsentStatus"),
  };
  const ProcessResult r = RunGame({"--headless", "--automation", "--data-dir", FreshDir("fh-ads-start")}, Lines(steps));
  ASSERT_EQ(r.answers.size(), steps.size()) << r.stderrText;
  EXPECT_EQ(r.answers[1]["ok"], true) << r.answers[1].dump();
  EXPECT_EQ(r.answers[2]["index"], 0);
  EXPECT_EQ(r.answers[4]["index"], 1) << "still in the start-up scene 5 s after start";
  EXPECT_EQ(r.answers[5]["value"], 3);  // obtained, kept in the store
}

// A level won, the complete panel's "x2 COINS" with a filled video watched to the end: the
// doubled score is added to the stored coins; analytics.jsonl holds the level's events.
TEST(AdsEndToEnd, DoubleCoinsOnTheCompletePanelAddsTheDoubledScoreAndTheEventsAreWritten) {
  const std::string dir = FreshDir("fh-ads-double");
  const std::vector<json> steps = {
      {{"op", "store.set"}, {"key", "NewUser"}, {"type", "int"}, {"value", 0}},  // a returning player
      Wait(1.5),
      AdButton("ConsentButton"),
      Wait(3.0),
      {{"op", "store.set"}, {"key", "LeveltoLoad"}, {"type", "int"}, {"value", 26}},
      {{"op", "scene.load"}, {"index", 2}},
      Wait(8),
      {{"op", "call"}, {"path", kGameManager}, {"component", "GameManager"}, {"operation", "levelStatus"}, {"args", {1}}},
      Wait(12),  // celebration at the race's time scale, then the panel and its interstitial
      AdButton("Close"),  // 9
      Wait(0.5),
      Store("TotalCashEarned"),  // 11
      Click({"UI_Panels", {{"find", "DoubleReward"}}}),  // 12
      Wait(3.5),  // the video loads and plays to its end
      AdButton("Close"),  // 14
      Wait(0.5),
      Store("TotalCashEarned"),  // 16
      {{"op", "analytics"}},  // 17
  };
  const ProcessResult r = RunGame(
      {"--headless", "--automation", "--data-dir", dir, "--ads", "latency=0.3,video=2,close=1"}, Lines(steps));
  ASSERT_EQ(r.answers.size(), steps.size()) << r.stderrText;
  for (size_t click : {9u, 12u, 14u}) EXPECT_EQ(r.answers[click]["ok"], true) << click << r.answers[click].dump();
  EXPECT_EQ(r.answers[11]["value"], 600.0);
  EXPECT_EQ(r.answers[16]["value"], 1800.0);
  const std::vector<std::string> names = FileEventNames(dir);
  EXPECT_TRUE(Has(names, "City_Level_27_Started"));
  EXPECT_TRUE(Has(names, "City_Level_27_Completed"));
  std::vector<std::string> answered;
  for (const json& e : r.answers[17]["events"]) answered.push_back(e["name"]);
  EXPECT_TRUE(Has(answered, "City_Level_27_Completed"));
}

// With nothing filled, every reward button says no video is ready and grants nothing.
TEST(AdsEndToEnd, WithFillZeroEveryRewardButtonGrantsNothing) {
  const std::vector<json> steps = {
      Wait(1.5),
      AdButton("ConsentButton"),
      Wait(3.0),
      {{"op", "store.set"}, {"key", "NewUser"}, {"type", "int"}, {"value", 0}},
      {{"op", "store.set"}, {"key", "LeveltoLoad"}, {"type", "int"}, {"value", 3}},
      {{"op", "scene.load"}, {"index", 2}},
      Wait(6),
      Click({"UI_Panels", {{"find", "PlayButton"}}}),  // the objective screen
      {{"op", "call"}, {"path", kGameManager}, {"component", "GameManager"}, {"operation", "levelStatus"}, {"args", {0}}},
      Wait(7),  // the failure popup, then the panel
      Click({"UI_Panels", {{"find", "DoubleCoins"}}}),  // 10
      Wait(1),
      Click({"UI_Panels", {{"find", "SkipLevel"}}}),  // 12
      Wait(1),
      {{"op", "log"}},  // 14
      Store("TotalCashEarned"),  // 15
      {{"op", "scene"}},  // 16
  };
  const ProcessResult r = RunGame({"--headless", "--automation", "--data-dir", FreshDir("fh-ads-nofill"), "--ads",
                                   "fill=0,latency=0.3"},
                                  Lines(steps));
  ASSERT_EQ(r.answers.size(), steps.size()) << r.stderrText;
  EXPECT_EQ(r.answers[10]["ok"], true) << r.answers[10].dump();
  EXPECT_EQ(r.answers[12]["ok"], true) << r.answers[12].dump();
  int notices = 0;
  for (const json& line : r.answers[14]["lines"])
    notices += line.get<std::string>() == "ads: notice: No video ad is ready. Please try again later.";
  EXPECT_EQ(notices, 2);
  // Skip level records the level before any video (its completion, 0 coins when not won).
  EXPECT_EQ(r.answers[15]["value"], 0.0);
  EXPECT_EQ(r.answers[16]["index"], 2);  // no skip: still the same level
}

// A data folder where analytics.jsonl cannot be written: one error line, and play goes on.
TEST(AdsEndToEnd, AnUnwritableAnalyticsFileIsLoggedOnceAndPlayGoesOn) {
  const std::string dir = FreshDir("fh-ads-readonly");
  std::filesystem::create_directories(std::filesystem::path(dir) / "analytics.jsonl");  // fails for root too
  const std::vector<json> steps = {
      {{"op", "store.set"}, {"key", "NewUser"}, {"type", "int"}, {"value", 0}},  // a returning player...
      {{"op", "store.set"}, {"key", "LastLogIn"}, {"type", "int"}, {"value", 10}},  // ...who took today's reward
      {{"op", "store.set"}, {"key", "LastLogInDate"}, {"type", "int"}, {"value", 20522}},  // 2026-03-10
      Wait(1.5), AdButton("ConsentButton"), Wait(6.0),
      Click({"Canvas", "MainMenu", {{"find", "PlayBtn"}}}),  // 6
      Wait(1.0), {{"op", "log"}},  // 8
  };
  const ProcessResult r = RunGame(
      {"--headless", "--automation", "--data-dir", dir, "--ads", "fill=0", "--clock", "2026-03-10T12:00:00"}, Lines(steps));
  ASSERT_EQ(r.answers.size(), steps.size()) << r.stderrText;
  int errors = 0;
  for (const json& line : r.answers[8]["lines"]) errors += line.get<std::string>().rfind("error: analytics: cannot write", 0) == 0;
  EXPECT_EQ(errors, 1);  // the first event was the menu's; later ones stay quiet
  EXPECT_EQ(r.answers[6]["ok"], true) << r.answers[6].dump();
}

}  // namespace
}  // namespace fh::test
