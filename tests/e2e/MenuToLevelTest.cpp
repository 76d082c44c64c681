#include <gtest/gtest.h>

#include "GameProcess.h"

namespace fh::test {
namespace {

using nlohmann::json;

json Click(const char* panel, const char* name) {
  return {{"op", "click"}, {"path", {"Canvas", panel, {{"find", name}}}}};
}
json Wait(double s) { return {{"op", "advance"}, {"seconds", s}}; }

// A player's way into a level, by clicks only: start-up, play, a truck, a trailer, Mountain,
// level 1 (index 0); the gameplay scene then builds level 0 with the chosen truck and trailer.
// No ad is filled and no consent asked, so nothing covers the menu.
TEST(MenuEndToEnd, ClicksFromStartUpIntoTheFirstMountainLevel) {
  const std::vector<json> steps = {
      Wait(11),                       // start-up hands over to the menu after 10 s
      {{"op", "scene"}},              // 1
      Wait(5),
      Click("DailyRewardParent", "CloseBtn"),              // 3: the first start offers the daily reward
      Click("MainMenu", "PlayBtn"),               // 4
      Wait(3.5),                      // the loading cover over the garage
      Click("Vehical_Selection", "NextBtn"),               // 6: browse to truck 1 (not owned, cannot confirm)...
      Click("Vehical_Selection", "PreviousBtn"),           // 7: ...and back to truck 0
      Click("Vehical_Selection", "SelectBtn"),             // 8: confirm the truck
      Wait(1),
      Click("Vehical_Selection", "SelectBtn"),             // 10: confirm the trailer
      Wait(3.5),
      Click("Modes", "MountainCard"),          // 12
      Wait(3.5),
      Click("Mountain_Level_Selection", "Level1"),  // 14
      Wait(12),
      {{"op", "scene"}},              // 16
      {{"op", "store.get"}, {"key", "LeveltoLoad"}},
      {{"op", "store.get"}, {"key", "CarSelected"}},
      {{"op", "store.get"}, {"key", "TrailorSelected"}},
      {{"op", "get"}, {"path", {{{"instance", "GameManager"}}}}, {"component", "GameManager"}, {"field", "currentLevel"}},
      {{"op", "get"}, {"path", {{{"instance", "GameManager"}}}}, {"component", "GameManager"}, {"field", "playerSettings.player"}},
  };
  std::vector<std::string> script;
  for (const auto& s : steps) script.push_back(s.dump());
  const ProcessResult r = RunGame({"--headless", "--automation", "--seed", "3", "--ads", "fill=0,consent=notrequired", "--data-dir", FreshDir("fh-menu")}, script);
  ASSERT_EQ(r.answers.size(), script.size()) << r.stderrText;
  EXPECT_EQ(r.answers[1]["name"], "MainMenu");
  for (size_t click : {3u, 4u, 6u, 7u, 8u, 10u, 12u, 14u}) EXPECT_EQ(r.answers[click]["ok"], true) << click << r.answers[click].dump();
  EXPECT_EQ(r.answers[16]["name"], "Gameplay");
  EXPECT_EQ(r.answers[17]["value"], 0);
  EXPECT_EQ(r.answers[18]["value"], 0);
  EXPECT_EQ(r.answers[19]["value"], 0);
  EXPECT_EQ(r.answers[20]["value"], 0);
  EXPECT_TRUE(r.answers[21]["value"].is_array()) << r.answers[21].dump();
}

}  // namespace
}  // namespace fh::test
