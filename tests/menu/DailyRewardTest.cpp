// The daily reward panel in the real menu scene: when it opens by itself, what each claim
// grants and stores, the not-ready notice, the countdown to midnight and the change of month.
#include "level/SceneLookup.h"
#include "menu/MenuFixture.h"
#include "menu/dailyReward.h"
#include "platform/system/WallClock.h"
#include "platform/ui/Button.h"

namespace fh::testing {
namespace {

constexpr const char* kCard = "Canvas/DailyRewardParent/DailyRewardParentchild/Card/";

class DailyReward : public MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    InstallAds();
  }
  void TearDown() override {
    WallClock::Reset();
    MenuScene::TearDown();
  }
  // A later start on which no daily reward has been taken yet.
  static void LaterStart() { Prefs::SetInt(keys::NewUser, 0); }
  static void SetClock(const char* text) {
    const auto time = WallClock::Parse(text);
    ASSERT_TRUE(time) << text;
    WallClock::Set(*time);
  }
  // A menu visit: the scene loaded and two frames run (its start, then the availability test).
  static dailyReward& Visit() {
    SceneManager::LoadSceneNow(kMenuScene);
    Advance(2 * kFrame);
    EXPECT_NE(dailyReward::instance, nullptr);
    return *dailyReward::instance;
  }
  static bool Offered(const dailyReward& r) { return level::IsPanelShown(r.rewardMainPanel.get()) && r.isRewardActive; }
  static void Click(const std::string& path) {
    SceneObject* object = SceneObject::Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<Button>()->onClick.Fire();
    Advance(kFrame);
  }
  static void ClaimAndClose() {
    Click(std::string(kCard) + "ClaimBtn");
    Click("Canvas/DailyRewardParent/DailyRewardParentchild/Congrats/Card/CollectBtn");
  }
};

TEST_F(DailyReward, AFreshStoreOffersDayOneAndTheClaimAddsItsCoinsOnce) {
  SetClock("2026-07-18T10:00:00");
  dailyReward& reward = Visit();
  ASSERT_TRUE(Offered(reward));
  EXPECT_FALSE(MainMenuManager::instance->mainMenuPanel->enabled()) << "the menu is hidden under the reward";
  EXPECT_FALSE(reward.rewardTimerText->sceneObject()->activeSelf());

  Click(std::string(kCard) + "ClaimBtn");
  EXPECT_FLOAT_EQ(MainMenuManager::totalCashEarned, 100);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::TotalCashEarned), 100);
  EXPECT_EQ(Prefs::GetInt(keys::RewardDay), 1);
  EXPECT_EQ(Prefs::GetInt(keys::LastLogIn), 18);
  EXPECT_TRUE(Active(reward.congrats_panel));
  EXPECT_TRUE(reward.congrats_image[0]->sceneObject()->activeSelf());
  EXPECT_TRUE(reward.reward_backgrounds[0]->transform()->GetChild(1)->sceneObject()->activeSelf());

  Click("Canvas/DailyRewardParent/DailyRewardParentchild/Congrats/Card/CollectBtn");
  EXPECT_FALSE(level::IsPanelShown(reward.rewardMainPanel.get()));
  EXPECT_FALSE(Active(reward.congrats_panel));
  EXPECT_TRUE(level::IsPanelShown(MainMenuManager::instance->mainMenuPanel.get()));
  EXPECT_TRUE(reward.rewardTimerText->sceneObject()->activeSelf());

  // A second claim the same day grants nothing and shows the not-ready notice for 1 s.
  MainMenuManager::instance->activeReward();
  Click(std::string(kCard) + "ClaimBtn");
  EXPECT_FLOAT_EQ(MainMenuManager::totalCashEarned, 100);
  EXPECT_EQ(Prefs::GetInt(keys::RewardDay), 1);
  EXPECT_TRUE(Active(MainMenuManager::instance->RewardTimer));
  Advance(1.1);
  EXPECT_FALSE(Active(MainMenuManager::instance->RewardTimer));
}

TEST_F(DailyReward, TrucksOnDaysFourAndSevenAndTheLadderStartsAgain) {
  LaterStart();
  SetClock("2026-07-18T10:00:00");
  Prefs::SetInt(keys::RewardDay, 3);
  Visit();
  ClaimAndClose();
  EXPECT_EQ(Prefs::GetInt(keys::Car(2)), 1);
  EXPECT_EQ(Prefs::GetInt(keys::RewardDay), 4);
  EXPECT_FLOAT_EQ(MainMenuManager::totalCashEarned, 0);

  SetClock("2026-07-19T10:00:00");
  Prefs::SetInt(keys::RewardDay, 6);
  dailyReward& reward = Visit();
  ASSERT_TRUE(Offered(reward));
  // Days before the offered one show their claimed mark, today's box its highlight.
  EXPECT_TRUE(reward.reward_backgrounds[5]->transform()->GetChild(1)->sceneObject()->activeSelf());
  EXPECT_FALSE(reward.reward_backgrounds[6]->transform()->GetChild(0)->sceneObject()->activeSelf());
  ClaimAndClose();
  EXPECT_EQ(Prefs::GetInt(keys::Car(1)), 1);
  EXPECT_EQ(Prefs::GetInt(keys::RewardDay), 0);
  EXPECT_TRUE(ads.Called("HideRectBannerAd"));
}

struct DayCase {
  const char* name;
  const char* claimedAt;
  const char* visitAt;
  bool offered;
};

class DailyRewardDays : public DailyReward, public ::testing::WithParamInterface<DayCase> {};

// A claim at one date, then a later visit: a later calendar date offers the reward again.
TEST_P(DailyRewardDays, ALaterDateOffersTheRewardAgain) {
  const DayCase& c = GetParam();
  LaterStart();
  SetClock(c.claimedAt);
  ASSERT_TRUE(Offered(Visit()));
  ClaimAndClose();
  SetClock(c.visitAt);
  EXPECT_EQ(Offered(Visit()), c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, DailyRewardDays,
    ::testing::Values(DayCase{"SameDayLater", "2026-03-10T09:00:00", "2026-03-10T23:59:59", false},
                      DayCase{"NextDay", "2026-03-10T09:00:00", "2026-03-11T00:00:01", true},
                      DayCase{"FirstAfterThe31st", "2026-03-31T23:59:30", "2026-04-01T00:00:05", true},
                      DayCase{"LowerDayOfALaterMonth", "2026-03-20T12:00:00", "2026-04-05T12:00:00", true},
                      DayCase{"SameDayOfTheNextMonth", "2026-03-10T12:00:00", "2026-04-10T12:00:00", true},
                      DayCase{"NewYear", "2026-12-31T22:00:00", "2027-01-01T08:00:00", true},
                      DayCase{"ClockSetBack", "2026-03-11T12:00:00", "2026-03-10T12:00:00", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A store written before whole dates were kept has only the day of the month.
TEST_F(DailyReward, AStoreWithOnlyTheDayOfTheMonthCountsAnyOtherDay) {
  LaterStart();
  Prefs::SetInt(keys::LastLogIn, 31);
  EXPECT_FALSE(WallClock::Parse("2026-04-31T10:00:00"));  // not a date
  SetClock("2026-05-31T10:00:00");
  EXPECT_FALSE(Offered(Visit()));
  SetClock("2026-06-01T10:00:00");
  EXPECT_TRUE(Offered(Visit()));
}

TEST_F(DailyReward, TheCountdownShowsTheTimeToMidnight) {
  LaterStart();
  SetClock("2026-03-31T23:59:30");
  Prefs::SetInt(keys::LastLogIn, 31);
  dailyReward& reward = Visit();
  EXPECT_EQ(reward.rewardTimerText->text, "00:00:30");
  EXPECT_FLOAT_EQ(reward.timeRemaining, 30);
  SetClock("2026-03-31T18:00:01");
  Advance(kFrame);
  EXPECT_EQ(reward.rewardTimerText->text, "05:59:59");
  SetClock("2026-03-31T00:00:00");
  Advance(kFrame);
  EXPECT_EQ(reward.rewardTimerText->text, "24:00:00");
}

}  // namespace
}  // namespace fh::testing
