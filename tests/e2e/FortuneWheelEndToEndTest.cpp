#include <gtest/gtest.h>

#include "GameProcess.h"

namespace fh::test {
namespace {

using nlohmann::json;

std::string Line(const json& j) { return j.dump(); }
json Wait(double s) { return {{"op", "advance"}, {"seconds", s}}; }
json Store(const char* key) { return {{"op", "store.get"}, {"key", key}}; }
json Click(json path) { return {{"op", "click"}, {"path", std::move(path)}}; }
const json kWheelEntry = {"Canvas", "MainMenu", {{"find", "SpinAndWinBtn"}}};
const json kSpin = {"Canvas", "SpinAndWin", {{"find", "SpinBtn"}}};
const json kCloseAd = {"AdNetwork", {{"find", "Close"}}};

// A player new to the wheel opens it from the main menu, spins by watching the video to its
// end, and spins again after each "Try Again": the prize the wheel stops on is in the wheel's
// winnings, in the stored coin balance and on the main menu's coin label.
TEST(FortuneWheelEndToEnd, ASpinPaidByAVideoEndsOnAPrizeThatReachesTheWinningsAndTheBalance) {
  const std::string dir = FreshDir("fh-wheel");
  const std::vector<std::string> ads = {"--ads", "fill=1,consent=notrequired,latency=0.2,video=1,close=0.2"};
  std::vector<std::string> args = {"--headless", "--automation", "--seed", "11", "--data-dir", dir,
                                   "--clock", "2026-12-26T12:00:00"};
  args.insert(args.end(), ads.begin(), ads.end());
  GameChild game(args);
  // Today's daily reward is taken, so its panel stays closed.
  for (const auto& [key, value] : {std::pair{"LastLogIn", 26}, std::pair{"LastLogInDate", 20813}})
    ASSERT_EQ(game.Ask(Line({{"op", "store.set"}, {"key", key}, {"type", "int"}, {"value", value}}))["ok"], true);
  game.Ask(Line(Wait(11)));
  ASSERT_EQ(game.Ask(Line({{"op", "scene"}}))["name"], "MainMenu") << game.StderrText();
  ASSERT_EQ(game.Ask(Line(Store("TotalScore")))["value"], nullptr);
  // The menu's first start shows an interstitial.
  ASSERT_EQ(game.Ask(Line(Click(kCloseAd)))["ok"], true);
  game.Ask(Line(Wait(0.5)));

  int won = 0;
  for (int spin = 0; spin < 8 && won == 0; ++spin) {
    const json entry = game.Ask(Line(Click(kWheelEntry)));
    ASSERT_EQ(entry["ok"], true) << spin << entry.dump();
    game.Ask(Line(Wait(0.5)));
    ASSERT_EQ(game.Ask(Line(Click(kSpin)))["ok"], true) << spin;
    game.Ask(Line(Wait(1.6)));  // the video loads and plays to its end
    ASSERT_EQ(game.Ask(Line(Click(kCloseAd)))["ok"], true) << spin;
    game.Ask(Line(Wait(9)));  // the spin, the confetti, and the wheel closes
    const json score = game.Ask(Line(Store("TotalScore")));
    won = score["value"].is_number() ? score["value"].get<int>() : 0;
  }
  ASSERT_GT(won, 0) << "eight spins, each one \"Try Again\"";
  EXPECT_EQ(game.Ask(Line(Store("TotalCashEarned")))["value"], static_cast<double>(won));
  EXPECT_EQ(game.Ask(Line({{"op", "get"},
                           {"path", {"Canvas", "MainMenu", "Coins", "Amount"}},
                           {"component", "Text"},
                           {"field", "text"}}))["value"],
            std::to_string(won));
  // The video paused the app while the wheel was open: the wheel's coins and countdown are stored.
  EXPECT_EQ(game.Ask(Line(Store("COINS_COUNT")))["value"], 3000);
  EXPECT_EQ(game.Ask(Line(Store("TIMER_KEY")))["type"], "string");
  game.Send(Line({{"op", "quit"}}));
  EXPECT_EQ(game.Wait(30), 0);
}

}  // namespace
}  // namespace fh::test
