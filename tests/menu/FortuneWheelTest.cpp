// The fortune wheel in the real menu scene: the odds of its segments, what a prize and "Try
// Again" do, the spin request through the ad manager, the rim lights and pins, the coin counter,
// the free-spin countdown and what it stores.
#include <map>

#include "content/menu/FortuneWheelScreen.h"
#include "content/menu/MenuWidgets.h"
#include "menu/FortuneWheel.h"
#include "menu/FortuneWheelConfig.h"
#include "menu/MenuFixture.h"
#include "level/SceneLookup.h"
#include "menu/TimerForSpin.h"
#include "platform/ui/Button.h"

namespace fh::testing {
namespace {

using Brightvane::FortuneWheel;
using Brightvane::FortuneWheelConfig;
using Brightvane::TimerForSpin;

class Wheel : public MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    InstallAds();
    NotFirstStart();
  }
  void TearDown() override {
    WallClock::Reset();
    MenuScene::TearDown();
  }
  static FortuneWheel& wheel() { return *FortuneWheel::Instance(); }
  static FortuneWheelConfig& config() { return *FortuneWheelConfig::Instance(); }
  // Opens the wheel from the menu and runs a frame.
  void Open() {
    MainMenuManager::instance->SpinAndWinFnc();
    Advance(kFrame);
  }
  // The spin the ad manager starts when the video's reward is earned.
  void EarnSpin() {
    ads->AwardIndex = FortuneWheel::kSpinAward;
    ads->Reward();
  }
  static bool WheelOpen() { return Active(MainMenuManager::instance->SpinAndWin); }
  static int LitLights() {
    int lit = 0;
    for (const auto& light : wheel().lightObjs) lit += light->spRend->sprite == wheel().dots[1];
    return lit;
  }
  static void SetClock(const char* text) {
    const auto time = WallClock::Parse(text);
    ASSERT_TRUE(time) << text;
    WallClock::Set(*time);
  }
  static void Click(const char* name) {
    SceneObject* object = SceneObject::Find(std::string("Canvas/SpinAndWin/") + name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<Button>()->onClick.Fire();
  }
};

// ---- odds ---------------------------------------------------------------------------------

struct OddsCase {
  const char* name;
  int prizes;
  int spins;
};

class WheelOdds : public Wheel, public ::testing::WithParamInterface<OddsCase> {};

// Prize i + 1 on segment i, so each spin's gain in "TotalScore" names the segment it stopped
// on; that segment is the one under the pointer at the wheel's final angle, and over many
// spins every segment comes up about equally often.
TEST_P(WheelOdds, EverySegmentIsEquallyLikelyAndThePrizeIsTheSegmentUnderThePointer) {
  const OddsCase& c = GetParam();
  LoadMenu();
  std::vector<std::string> prizes;
  for (int i = 0; i < c.prizes; ++i) prizes.push_back(std::to_string(i + 1));
  Transform* face = wheel().wheelToRotate.get();
  if (c.prizes != static_cast<int>(config().prizes.size())) {
    // The same face builder the menu uses, for another number of prizes.
    Destroy(wheel().wheelPartsParent->sceneObject());
    Destroy(face->Find("Pins")->sceneObject());
    Transform* parts = content::widgets::MakeFill(face, "Parts")->transform();
    content::BuildWheelFace(parts, content::widgets::MakeFill(face, "Pins")->transform(), prizes, 500);
    wheel().wheelPartsParent = parts;
    Advance(kFrame);
  }
  config().prizes = prizes;
  config().duration = 1;
  Open();
  ASSERT_EQ(wheel().anglePerReward, 360 / c.prizes);

  std::map<int, int> hits;
  int total = 0;
  for (int spin = 0; spin < c.spins; ++spin) {
    if (!WheelOpen()) Open();
    EarnSpin();
    ASSERT_TRUE(wheel().spinning);
    while (wheel().spinning) Engine::Get().Frame(0.25);
    const int gain = Prefs::GetInt(keys::TotalScore) - total;
    total += gain;
    ASSERT_GE(gain, 1);
    ASSERT_LE(gain, c.prizes);
    const float angle = wheel().wheelToRotate->localAngles().z;
    const int underPointer = static_cast<int>(std::lround(angle / wheel().anglePerReward)) % c.prizes;
    ASSERT_EQ(gain - 1, (underPointer + c.prizes) % c.prizes) << "spin " << spin << " stopped at " << angle;
    ++hits[gain - 1];
  }
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::TotalCashEarned), static_cast<float>(total));
  const double even = 1.0 / c.prizes;
  for (int segment = 0; segment < c.prizes; ++segment)
    EXPECT_NEAR(hits[segment] / static_cast<double>(c.spins), even, 0.025) << "segment " << segment;
}

INSTANTIATE_TEST_SUITE_P(MainMenu, WheelOdds,
                         ::testing::Values(OddsCase{"EightPrizes", 8, 1600}, OddsCase{"TwelvePrizes", 12, 1600}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the result ---------------------------------------------------------------------------

struct ResultCase {
  const char* name;
  const char* prize;
  double closesAfter;  // seconds after the wheel stops
  int gain;
};

class WheelResult : public Wheel, public ::testing::WithParamInterface<ResultCase> {};

// Every segment holds the same prize: "Try Again" closes the wheel in the frame it stops, with
// no confetti and nothing won; a number shows the confetti for 2.5 s, then adds to the wheel's
// winnings and the coin balance and closes. Either way the main menu comes back whole.
TEST_P(WheelResult, APrizeShowsConfettiAndAddsUpWhileTryAgainClosesAtOnce) {
  const ResultCase& c = GetParam();
  Prefs::SetInt(keys::TotalScore, 40);
  Prefs::SetFloat(keys::TotalCashEarned, 100);
  MainMenuManager& menu = LoadMenu();
  config().prizes.assign(8, c.prize);
  Open();
  EarnSpin();
  const double stoppedAt = Time::time + config().duration;
  bool confetti = false;
  while (WheelOpen() && Time::time < stoppedAt + 10) {
    Advance(kFrame);
    confetti |= Active(wheel().winParticles);
    if (Active(wheel().winParticles)) {
      EXPECT_EQ(wheel().winText->text, std::string("YOU WON ") + c.prize + "!");
    }
  }
  EXPECT_FALSE(WheelOpen());
  EXPECT_EQ(confetti, c.gain > 0);
  EXPECT_NEAR(Time::time - stoppedAt, c.closesAfter, 0.05);
  EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 40 + c.gain);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::TotalCashEarned), 100.0f + c.gain);
  EXPECT_FALSE(wheel().spinning);
  EXPECT_TRUE(level::IsPanelShown(menu.mainMenuPanel.get()));
  EXPECT_TRUE(Active(menu.mainMenuAni)) << "the menu's buttons come back with it";
  EXPECT_TRUE(Active(menu.Maincamera));
  EXPECT_TRUE(Active(wheel().SpinButton));
  EXPECT_TRUE(ErrorLines().empty());
  // The next frame shows the balance in the coin labels.
  Advance(kFrame);
  EXPECT_EQ(menu.MtotalCashEarnedText->text, std::to_string(100 + c.gain));
}

INSTANTIATE_TEST_SUITE_P(MainMenu, WheelResult,
                         ::testing::Values(ResultCase{"TryAgain", "Try Again", 0, 0},
                                           ResultCase{"FiveHundred", "500", 2.5, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the spin -----------------------------------------------------------------------------

// The spin button only asks for the video; a video closed early spins nothing, an earned one
// spins once, and a second reward while the wheel turns changes nothing.
TEST_F(Wheel, TheSpinButtonAsksForAVideoAndOnlyTheEarnedRewardSpins) {
  LoadMenu();
  Open();
  Click("SpinBtn");
  EXPECT_EQ(ads->AwardIndex, FortuneWheel::kSpinAward);
  EXPECT_TRUE(ads.Called("ShowRewardedVideoAd"));
  Advance(1);
  EXPECT_FALSE(wheel().spinning);

  ads->Reward();
  ASSERT_TRUE(wheel().spinning);
  EXPECT_EQ(ads->AwardIndex, AdsManager::kNoAward);
  EXPECT_FALSE(Active(wheel().SpinButton)) << "no second video while the wheel turns";
  Advance(0.5);
  const float early = wheel().wheelToRotate->localAngles().z;
  wheel().StartSpin();
  // The way back is closed while the wheel turns: the earned spin plays out.
  config().NoThanksbtn();
  EXPECT_TRUE(WheelOpen());
  Advance(config().duration - 0.5 + kFrame);
  const float stopped = wheel().wheelToRotate->localAngles().z;
  EXPECT_NE(early, stopped);
  EXPECT_NEAR(std::fmod(stopped + 3600.0f, static_cast<float>(wheel().anglePerReward)), 0, 0.01)
      << "the wheel stops with a segment's middle under the pointer";
}

TEST_F(Wheel, WithoutTheAdManagerTheSpinButtonDoesNothing) {
  LoadMenu();
  Destroy(ads->sceneObject());
  Advance(kFrame);
  ASSERT_EQ(AdsManager::Instance, nullptr);
  Open();
  Click("SpinBtn");
  Advance(1);
  EXPECT_FALSE(wheel().spinning);
  EXPECT_TRUE(WheelOpen());
}

// Lights stand on steps 0..6 and 14.. of a circle of lights + 7 steps; they blink while the
// wheel stands, run in three pairs while it turns, and stand still on a second visit until the
// next spin. The pins tick against the pointer while it turns.
TEST_F(Wheel, TheRimLightsKeepTheirGapBlinkStandingAndChaseWhileTurning) {
  LoadMenu();
  Open();
  const int lights = wheel().lightCount();
  ASSERT_GT(lights, 21);
  EXPECT_EQ(wheel().anglePerLight, 360 / (lights + 7));
  for (int k : {0, 6, 7, lights - 1}) {
    const int step = k < 7 ? k : k + 7;
    EXPECT_NEAR(Brightvane::WheelPointer::Wrap(wheel().lightObjs[k]->transform()->localAngles().z +
                                                wheel().anglePerLight * step),
                0, 0.01)
        << "light " << k;
  }
  Advance(0.21);
  EXPECT_EQ(LitLights(), lights / 2) << "the odd lights first";
  Advance(0.2);
  EXPECT_EQ(LitLights(), (lights + 1) / 2) << "then the even ones";

  EarnSpin();
  int most = 0, ticks = 0;
  for (double t = 0; t < 2; t += kFrame) {
    Advance(kFrame);
    most = std::max(most, LitLights());
    for (const auto& voice : wheel().audSource) ticks += voice->isPlaying();
  }
  EXPECT_GT(most, 0);
  EXPECT_LE(most, 6) << "three lit pairs";
  EXPECT_GT(ticks, 0) << "the pins tick";

  while (WheelOpen()) Advance(0.1);
  Open();
  const int litOnReturn = LitLights();
  Advance(1);
  EXPECT_EQ(LitLights(), litOnReturn);
}

// ---- counters, countdown and stored keys ----------------------------------------------------

TEST_F(Wheel, TheCoinCounterShowsThreeThousandOnAFreshStoreWithGroupSeparators) {
  LoadMenu();
  Open();
  EXPECT_EQ(wheel().coinsText->text, "3,000");
  EXPECT_EQ(wheel().totalScoreText->text, "0");
  for (const auto& [value, text] : std::vector<std::pair<int, std::string>>{
           {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-3000, "-3,000"}})
    EXPECT_EQ(FortuneWheelConfig::GetValueFormated(value), text);
}

TEST_F(Wheel, TheCountdownReadsTheStoredStartAndRunsOutIntoTheFreeSpin) {
  SetClock("2026-12-26T10:00:00");
  Prefs::SetString(keys::TIMER_KEY, "2026-12-26T09:30:01");  // 29 min 59 s ago
  LoadMenu();
  Open();
  TimerForSpin& timer = *wheel().timer;
  EXPECT_EQ(timer.timerText->text, "Next Free Spin: 0:00:01");

  // Covered, the free spin does nothing; run out, the countdown hides and the free spin spins
  // without a video and starts the countdown again.
  Click("FreeSpinBtn");
  EXPECT_FALSE(wheel().spinning);
  SetClock("2026-12-26T10:00:01");
  Advance(kFrame);
  EXPECT_FALSE(Active(timer.sceneObject()));
  Click("FreeSpinBtn");
  EXPECT_TRUE(wheel().spinning);
  EXPECT_FALSE(ads.Called("ShowRewardedVideoAd"));
  EXPECT_TRUE(Active(timer.sceneObject()));
  EXPECT_EQ(Prefs::GetString(keys::TIMER_KEY), "2026-12-26T10:00:01");
  Advance(kFrame);
  EXPECT_EQ(timer.timerText->text, "Next Free Spin: 0:30:00");
}

TEST_F(Wheel, AnUnreadableStoredStartMeansTheFreeSpinIsReady) {
  SetClock("2026-12-26T10:00:00");
  Prefs::SetString(keys::TIMER_KEY, "teatime");
  LoadMenu();
  Open();
  EXPECT_FALSE(Active(wheel().timer->sceneObject()));
  EXPECT_EQ(Prefs::GetString(keys::TIMER_KEY), "2026-12-26T10:00:00");
}

// The app going to the background stores the wheel's coins and the countdown's start; closing
// the wheel stores the start too, so the next visit counts on instead of starting over.
TEST_F(Wheel, PauseAndCloseStoreTheCoinsAndTheCountdownStart) {
  SetClock("2026-12-26T10:00:00");
  LoadMenu();
  Open();
  wheel().set_Coins(4321);
  Application::NotifyPause(true);
  Application::NotifyPause(false);
  EXPECT_EQ(Prefs::GetInt(keys::COINS_COUNT), 4321);
  EXPECT_EQ(Prefs::GetString(keys::TIMER_KEY), "2026-12-26T10:00:00");

  SetClock("2026-12-26T10:10:00");
  config().NoThanksbtn();
  Prefs::DeleteKey(keys::TIMER_KEY);
  Open();
  config().NoThanksbtn();
  EXPECT_EQ(Prefs::GetString(keys::TIMER_KEY), "2026-12-26T10:10:00") << "an absent start is now";
  SetClock("2026-12-26T10:25:00");
  Open();
  EXPECT_EQ(wheel().timer->timerText->text, "Next Free Spin: 0:15:00");
}

}  // namespace
}  // namespace fh::testing
