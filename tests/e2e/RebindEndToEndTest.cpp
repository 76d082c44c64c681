/*
 * Plays one long scripted session that rebinds the gas key in the settings and then drives with
 * it. The small helpers build the JSON commands, the steps list puts them in playing order, and
 * RunGame returns one answer per step. The checks then pick answers by index, so the order of the
 * steps and those indexes must change together.
 */
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace fh::test {
namespace {

using nlohmann::json;

// The path is a list of JSON values, so plain child names and Find steps can be mixed in it.
json Click(std::vector<json> path) { return {{"op", "click"}, {"path", path}}; }
json Find(const char* name) { return {{"find", name}}; }
json Wait(double s) { return {{"op", "advance"}, {"seconds", s}}; }
json Key(const char* key, bool down) { return {{"op", "key"}, {"key", key}, {"down", down}}; }
json Speed() {
  return {{"op", "get"}, {"path", {"Truck0"}}, {"component", "VehicleController"}, {"field", "speed"}};
}
// Reads the on-screen pedal instead of the speed, because a truck may still roll after the key has
// stopped working.
json GasPedalPressed() {
  return {{"op", "get"},
          {"path", {"MountainEnvironment", "GameCanvas", "HUD", "Controls", "GasButton"}},
          {"component", "OnScreenInput"},
          {"field", "pressing"}};
}

// A player rebinds the gas by clicks only, then drives a level with the new key: SETTINGS,
// MORE, the gas key's button, G, BACK; into Mountain level 1; W no longer presses the gas, G does.
TEST(SettingsEndToEnd, GasReboundOnAnotherKeyDrivesTheTruck) {
  // The numbers in the comments are answer indexes, counted from 0 with waits and key steps
  // included. A step added in the middle shifts those after it, here and in the checks below.
  const std::vector<json> steps = {
      Wait(16),  // start-up hands over after 10 s; the menu's cover lifts
      Click({"Canvas", "DailyRewardParent", Find("CloseBtn")}),  // 1: the first start offers the daily reward
      Click({"Canvas", "MainMenu", Find("SettingsBtn")}),        // 2
      Wait(0.5),
      Click({"Canvas", "SettingsPanel", Find("MoreSettingsBtn")}),  // 4
      Wait(0.3),
      Click({"Canvas", "Options", Find("GasKey")}),  // 6
      Wait(0.2),
      Key("G", true),
      Wait(0.1),
      Key("G", false),
      Click({"Canvas", "Options", Find("BackBtn")}),  // 11
      Click({"Canvas", "SettingsPanel", Find("CloseBtn")}),  // 12
      {{"op", "store.get"}, {"key", "Control.Gas"}},  // 13
      Click({"Canvas", "MainMenu", Find("PlayBtn")}),  // 14
      Wait(3.5),
      Click({"Canvas", "Vehical_Selection", Find("SelectBtn")}),  // 16
      Wait(1),
      Click({"Canvas", "Vehical_Selection", Find("SelectBtn")}),  // 18
      Wait(3.5),
      Click({"Canvas", "Modes", Find("MountainCard")}),  // 20
      Wait(3.5),
      Click({"Canvas", "Mountain_Level_Selection", Find("Level1")}),  // 22
      Wait(14),
      Click({"UI_Panels", "ObjectivePanel", "Card", "PlayButton"}),  // 24
      Wait(0.5),
      Key("W", true),
      Wait(5),
      GasPedalPressed(),  // 28
      Key("W", false),
      Key("G", true),
      Wait(8),
      GasPedalPressed(),  // 32
      Speed(),            // 33
  };
  std::vector<std::string> script;
  for (const auto& s : steps) script.push_back(s.dump());
  const ProcessResult r = RunGame({"--headless", "--automation", "--seed", "3", "--ads", "fill=0,consent=notrequired", "--data-dir",
                                    FreshDir("fh-rebind")},
                                   script);
  ASSERT_EQ(r.answers.size(), script.size()) << r.stderrText;
  // Only clicks are listed. A click that missed its button would leave the session on the wrong
  // panel, so the first index to fail shows where the path broke.
  for (size_t click : {1u, 2u, 4u, 6u, 11u, 12u, 14u, 16u, 18u, 20u, 22u, 24u})
    EXPECT_EQ(r.answers[click]["ok"], true) << click << r.answers[click].dump();
  // Compares the whole stored text, so the rebind must put G first and leave the rest of the
  // binding as expected here.
  EXPECT_EQ(r.answers[13]["value"], "G,None;RightTrigger");
  // W has been held for five seconds at this point, long enough for a binding that still worked to
  // show.
  EXPECT_EQ(r.answers[28]["value"], false) << "W no longer presses the gas";
  // W was released at step 29, before G went down at step 30, so the pressed pedal can only come
  // from G.
  EXPECT_EQ(r.answers[32]["value"], true) << "G does";
  EXPECT_GT(r.answers[33]["value"].get<double>(), 15.0) << r.answers[33].dump();
}

}  // namespace
}  // namespace fh::test
