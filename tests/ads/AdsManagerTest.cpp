/*
 * Plays the app through its real scenes and checks what the ad manager does at each moment:
 * start-up, menu, level, pause, failure and win. A test sets up `network`, starts the app, reaches
 * the menu or a level, then presses buttons and advances simulated time. Results are read from
 * stored coins and levels, from the panels on screen, and from `calls`, the trace of what the
 * manager was asked to do. Settings in `network` must be made before StartApp, which hands the
 * network a copy. Many waits sit just before or just after a known delay, so changing the
 * fixture's times can change what a check proves.
 */
#include "ads/AdsFixture.h"

#include <algorithm>

#include "ads/callingevent.h"
#include "menu/FailScoreCal.h"
#include "menu/LevelComplete_Panel.h"
#include "menu/StartingAsync.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "truck/DriveButtons.h"

namespace fh::test {
namespace {

// Counts whole lines equal to `text`; a line that merely contains it is not counted.
int Logged(const std::vector<std::string>& lines, std::string_view text) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// Tells whether a panel is up and taking touches, judged by its canvas. A missing panel or one
// without a canvas counts as not covering.
bool Covering(const SceneObject* panel) {
  const Canvas* canvas = panel ? panel->GetComponent<Canvas>() : nullptr;
  return canvas && canvas->IsRaycastable();
}

// ---- start-up, consent and the memory gates -----------------------------------------------

TEST_F(AdsTest, WithConsentKnownTheStartUpHandsOverAsSoonAsTheInterstitialChainHasAnswered) {
  StartApp();
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().buildIndex == content::kMainMenuScene; }, 10));
  EXPECT_LT(Time::realTimeSinceStart, 3.0);  // far from the 10 s fallback
  EXPECT_EQ(ads()._loadIndex, 3);
  Advance(1.5);
  // Initialised at start and again by the first consent poll; the second run went on from
  // where the chains were: the finished bottom chain shows a banner.
  EXPECT_EQ(Logged(Log::TakeLines(), "Intialization sucessfull"), 2);
  // Either banner will do; the test does not depend on which of the two is showing.
  EXPECT_TRUE(ads().bannerReferences[0].Banner->visible() || ads().bannerReferences[1].Banner->visible());
  // The analytics check may still be running, so a first false is followed by a wait and a second
  // read; the comma makes that second read the result.
  EXPECT_TRUE(ads()._analyticsInitialized() || (Analytics::WaitForChecks(), ads()._analyticsInitialized()));
}

TEST_F(AdsTest, AFirstStartShowsTheConsentDialogAndStartsAdsWithoutWaitingForTheAnswer) {
  network.consent = ConsentRegion::Required;
  StartApp(false);
  Advance(1.0);
  SceneObject* consent = AdButton("ConsentButton");
  ASSERT_NE(consent, nullptr);
  // Checked before the dialog is clicked, which proves that the ads did not wait for the answer.
  EXPECT_TRUE(ads()._adsInitialized);
  ASSERT_TRUE(Click(consent));
  EXPECT_EQ(ConsentInformation::status(), ConsentStatus::Obtained);
  Advance(2.0);
  EXPECT_EQ(AdButton("ConsentButton"), nullptr);  // not shown again once obtained
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, content::kMainMenuScene);
}

TEST_F(AdsTest, AFirstStartWhereNoConsentIsNeededStartsTheAdsOnceTheAnswerArrives) {
  network.consent = ConsentRegion::NotRequired;
  StartApp(false);
  Advance(1.0);
  EXPECT_TRUE(ads()._adsInitialized);
  EXPECT_EQ(AdButton("ConsentButton"), nullptr);
  Advance(3.0);
  // Once, not twice as with stored consent: there was nothing to start from until the answer came.
  EXPECT_EQ(Logged(Log::TakeLines(), "Intialization sucessfull"), 1);
}

TEST_F(AdsTest, ADeviceOf1024MbStartsNothingAndTheStartUpWaitsItsTenSeconds) {
  Device::SetMemoryOverride(1024);
  network.consent = ConsentRegion::Required;
  StartApp(false);
  Advance(3);
  EXPECT_FALSE(ads()._adsInitialized);
  EXPECT_EQ(AdButton("ConsentButton"), nullptr);
  EXPECT_EQ(ads().interstitialReferences.size(), 1u);  // the first two removed
  // Without the wait a false could just mean that the check had not finished yet.
  Analytics::WaitForChecks();
  EXPECT_FALSE(ads()._analyticsInitialized());
  ads().ShowInterstitialAd();  // passes its gate, finds nothing loaded
  EXPECT_FALSE(ads().interstitialPending());
  // 3 + 6.5 = 9.5 s since the start, still inside the ten-second wait; the next 0.6 s brings it to
  // 10.1 s, just past it.
  Advance(6.5);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, content::kStartupScene);
  Advance(0.6);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, content::kMainMenuScene);
}

TEST_F(AdsTest, HidingTheRectangleWithNoneOnScreenStillMovesTheRotationAndShowsABottomBanner) {
  StartApp();
  ToMenu();
  Advance(1.5);
  // Clears the bottom banner first, so the one visible at the end can only come from
  // HideRectBannerAd.
  ads().hideadaptiveBanner();
  ASSERT_FALSE(ads()._isBannerShowing);
  const int rotation = ads()._rectBannerLoadedIndex;
  ads().HideRectBannerAd();
  EXPECT_EQ(ads()._rectBannerLoadedIndex, rotation + 1);
  EXPECT_TRUE(ads().bannerReferences[0].Banner->visible() || ads().bannerReferences[1].Banner->visible());
}

TEST_F(AdsTest, OneManagerLivesThroughSceneLoadsAndTestModeUsesTheNetworksTestUnits) {
  StartApp();
  ToMenu();
  AdsManager* first = AdsManager::Instance;
  SceneObject* second = nullptr;
  {
    Engine::BuildScope scope;  // fields set before its creation moment, as a scene sets them
    second = content::BuildAdsManager();
    second->GetComponent<AdsManager>()->isShowTestAds = true;
  }
  // The reference turns empty when the object is destroyed, which the raw pointer could not show.
  const Ref<SceneObject> secondRef(second);
  Advance(0.1);
  EXPECT_FALSE(secondRef);  // the newcomer destroyed itself
  EXPECT_EQ(AdsManager::Instance, first);
  ToLevel(2);
  EXPECT_EQ(AdsManager::Instance, first);

  // The first manager has to go, or the next one would destroy itself as the newcomer above did.
  Engine::Get().Reset();
  {
    Engine::BuildScope scope;
    content::BuildAdsManager()->GetComponent<AdsManager>()->isShowTestAds = true;
  }
  // No frame has run since the scope closed, so the ids must already be replaced at the creation
  // moment.
  AdsManager& test = ads();
  const content::AdsSettings& settings = content::LoadAdsSettings();
  for (const auto& r : test.bannerReferences) EXPECT_EQ(r.bannerID, AdNetwork::kTestBannerId);
  for (const auto& r : test.rectBannerReference) EXPECT_EQ(r.bannerId, AdNetwork::kTestBannerId);
  for (const auto& r : test.interstitialReferences) EXPECT_EQ(r.interstitialId, AdNetwork::kTestInterstitialId);
  EXPECT_EQ(test.rewardedVideoAdID, AdNetwork::kTestRewardedId);
  // Test mode leaves these two alone: the privacy rectangle and the app-open ad keep their
  // configured ids.
  EXPECT_EQ(test.privacyRectBannerAd.bannerId, settings.privacyRectBannerId);
  EXPECT_EQ(test.appOpenId, settings.appOpenId);
}

// ---- the rewarded video -------------------------------------------------------------------

TEST_F(AdsTest, ARewardedRequestBeforeTheSdkIsUpTakesItsCoverDownAtOnceAndGrantsNothing) {
  // With no connection and consent required but not given, the ads are still not initialised when
  // the menu opens. ToMenu allows 12 s, enough for the ten-second fallback.
  Application::set_internetReachability(NetworkReachability::NotReachable);
  network.consent = ConsentRegion::Required;
  StartApp(false);
  MainMenuManager& menu = ToMenu();
  ASSERT_FALSE(ads()._adsInitialized);
  menu._AddCoins();
  // No frame runs between the request and this check, so the cover must come down within the call
  // itself.
  EXPECT_FALSE(Covering(menu.FakeLoading->sceneObject()));
  EXPECT_FALSE(ads()._canShowRewarded);
  Advance(1);
  EXPECT_EQ(Coins(), 0);
  SceneObject* notice = Find("AdNetwork", "Notice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->activeSelf());  // the player is told no video is ready
}

TEST_F(AdsTest, FreeCoinsPressedTwiceWithOnlyTheSecondVideoWatchedGive300Once) {
  StartApp();
  MainMenuManager& menu = ToMenu();
  Advance(1);
  menu._PlayBtn();
  Advance(3.5);  // the garage's loading cover
  SceneObject* freeCoins = Find("Canvas", "FreeCoinsBtn");
  // The first pass closes the video after half a second, the second lets its 2 s run out.
  for (bool watch : {false, true}) {
    ASSERT_TRUE(Click(freeCoins));
    Advance(0.5);
    SceneObject* close = Find("AdNetwork", "Close");
    ASSERT_NE(close, nullptr) << "no video on screen";
    if (watch) Advance(network.videoSeconds + 0.2);
    ASSERT_TRUE(Click(close));
    Advance(0.3);
    // 300 after the second pass also shows that the abandoned request left nothing behind to be
    // paid along with it.
    EXPECT_EQ(Coins(), watch ? 300 : 0);
    EXPECT_FALSE(Covering(menu.FakeLoading->sceneObject()));
  }
  EXPECT_FALSE(ads().addCoins);
}

TEST_F(AdsTest, UnlockByVideoOpensTheLevelOnlyWhenTheVideoWasWatched) {
  StartApp();
  MainMenuManager& menu = ToMenu();
  Advance(1);
  menu.MountainMode();
  Advance(3.5);
  for (bool watch : {false, true}) {
    // Asks for the same level in both passes, so the first pass must leave it locked for the
    // second to mean anything.
    menu.CallUnlockLevelAd(3);
    Advance(0.5);
    if (watch) Advance(network.videoSeconds + 0.2);
    ASSERT_TRUE(Click(AdButton("Close")));
    Advance(0.3);
    EXPECT_EQ(Prefs::GetInt(keys::Level(3)), watch ? 1 : 0);
    EXPECT_EQ(menu.lockedLevel[3]->activeSelf(), !watch);
  }
  // The level unlocked last is also stored as the one in focus.
  EXPECT_EQ(Prefs::GetInt(keys::Focus), 3);
}

TEST_F(AdsTest, DoubleRewardOnARaceWinOf600Adds1200AndThePanelShowsIt) {
  StartApp();
  ToMenu();
  GameManager& gm = ToLevel(26);
  Analytics::WaitForChecks();
  // Called only to discard the events gathered so far, so the list read at the end starts with the
  // win.
  EventNames();
  gm.levelStatus(1);
  SceneObject* panel = gm.UI_Panels.completedPanel.get();
  ASSERT_TRUE(RunUntil([&] { return Covering(panel); }, 15));
  EXPECT_FALSE(ads().GMC_Level);
  EXPECT_EQ(Coins(), 600);
  // The interstitial opens about a second after its request and can be closed 1 s later, so 2.2 s
  // leaves a small margin.
  Advance(network.closeAfter + 1.2);  // the win's interstitial, until it may be closed
  ASSERT_TRUE(Click(AdButton("Close")));
  Advance(0.2);
  ASSERT_TRUE(Click(Find("UI_Panels", "DoubleReward")));
  Advance(0.4 + network.videoSeconds);
  auto* complete = panel->GetComponent<LevelComplete_Panel>();
  // 600 for the win plus the doubled 1200. The video is still open here: the award comes when it
  // has played its length, not when it is closed.
  EXPECT_EQ(Coins(), 1800);
  EXPECT_EQ(complete->totalScoreText, 1200);
  EXPECT_EQ(complete->totalScore->text, "1200");
  ASSERT_TRUE(Click(AdButton("Close")));
  Advance(0.2);
  EXPECT_FALSE(Covering(gm.loadingAd.get()));
  // Closing the video must leave no award pending, or a later video could pay it again.
  EXPECT_EQ(ads().AwardIndex, AdsManager::kNoAward);
  const auto events = EventNames();
  // Event names count levels from one, so index 26 is logged as 27.
  EXPECT_NE(std::find(events.begin(), events.end(), "City_Level_27_Completed"), events.end());
}

TEST_F(AdsTest, SkipLevelFromIndex4SendsItsEventStoresTheNextLevelAndReloads) {
  StartApp();
  ToMenu();
  // Set after the menu is up and before the level loads, so the level is built in this mode.
  MainMenuManager::classic = true;
  GameManager& gm = ToLevel(4);
  gm.levelStatus(0);
  SceneObject* failed = gm.UI_Panels.failedPanel.get();
  ASSERT_TRUE(RunUntil([&] { return Covering(failed); }, 10));
  DismissAds();  // the failed panel's interstitial
  const int loads = SceneManager::loadsCompleted();
  // Drops the calls from the failure and its interstitial, so the count below covers the skip
  // alone.
  calls.clear();
  ASSERT_TRUE(Click(Find("UI_Panels", "SkipLevel")));
  Advance(0.4 + network.videoSeconds);
  // The whole string is compared, including the space before `_level`.
  EXPECT_EQ(Count("event skip_5 _level"), 1);
  EXPECT_EQ(Prefs::GetInt(keys::Focus), 5);
  EXPECT_EQ(Prefs::GetInt(keys::LeveltoLoad), 5);
  Advance(1.2);
  // The scene has reloaded although the video has not been closed yet; its Close button is pressed
  // only afterwards, over the new scene.
  EXPECT_EQ(SceneManager::loadsCompleted(), loads + 1);
  ASSERT_TRUE(Click(AdButton("Close")));
  ASSERT_TRUE(RunUntil([] { return GameManager::instance && GameManager::instance->levelReady(); }, 8));
  EXPECT_EQ(GameManager::instance->currentLevel, 5);
}

TEST_F(AdsTest, AVideoClosedEarlyOnTheFailedPanelGrantsNothing) {
  StartApp();
  ToMenu();
  GameManager& gm = ToLevel(3);
  gm.levelStatus(0);
  SceneObject* failed = gm.UI_Panels.failedPanel.get();
  ASSERT_TRUE(RunUntil([&] { return Covering(failed); }, 10));
  DismissAds();
  const float before = Coins();
  ASSERT_TRUE(Click(Find("UI_Panels", "DoubleCoins")));
  Advance(0.5);
  ASSERT_TRUE(Click(AdButton("Close")));
  // Waits beyond the video's full length, so an award that arrived late in spite of the early
  // close would be noticed.
  Advance(network.videoSeconds + 0.5);
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(FailScoreCal::instance->totalScoreText, 270);
  EXPECT_FALSE(Covering(gm.loadingAd.get()));
  // Watched to the end, the same button doubles the failed panel's 270.
  ASSERT_TRUE(Click(Find("UI_Panels", "DoubleCoins")));
  Advance(0.5 + network.videoSeconds);
  // The doubled total is added on top of the coins already stored: 2 x 270 = 540.
  EXPECT_EQ(Coins(), before + 540);
  EXPECT_EQ(FailScoreCal::instance->totalScore->text, "540");
}

// ---- the placement schedule through play --------------------------------------------------

TEST_F(AdsTest, ThePlacementsOfALevelFollowItsMoments) {
  StartApp();
  ToMenu();
  GameManager& gm = ToLevel(20);
  EXPECT_EQ(Count("event City_Level_21_Started"), 1);
  DismissAds();
  calls.clear();
  gm.UIButtons->PauseBtn();  // pausing
  // The calls are compared in order and with no frame in between, so an extra, missing or delayed
  // call fails the test.
  EXPECT_EQ(calls, (std::vector<std::string>{"ShowInterstitialAd", "ShowRectBannerAd"}));
  Advance(3);
  if (SceneObject* close = AdButton("Close")) Click(close);
  Advance(0.2);
  calls.clear();
  ASSERT_TRUE(Click(Find("UI_Panels", "Resume")));
  // The pause event is logged on resuming, not on pausing, and after the rectangle is hidden.
  EXPECT_EQ(calls, (std::vector<std::string>{"HideRectBannerAd", "event City_Level_21Pause"}));
  calls.clear();
  gm.levelStatus(0);  // failing
  ASSERT_TRUE(RunUntil([&] { return Covering(gm.UI_Panels.failedPanel.get()); }, 10));
  // The failure event goes out first; both ads are asked for by the time the panel covers the
  // screen.
  EXPECT_EQ(calls, (std::vector<std::string>{"event City_Level_21_Failed", "ShowInterstitialAd", "ShowRectBannerAd"}));
  EXPECT_EQ(ads().AwardIndex, AdsManager::kNoAward);
  DismissAds();
  calls.clear();
  ASSERT_TRUE(Click(Find("LevelFailedPanel", "Restart")));  // restarting
  EXPECT_EQ(calls, (std::vector<std::string>{"ShowInterstitialAd", "HideRectBannerAd", "event City_Level_21_Restarted"}));
}

TEST_F(AdsTest, AnInterstitialComesASecondAfterItsRequestBehindItsCoverWhichItsCloseTakesDown) {
  StartApp();
  ToMenu();
  GameManager& gm = ToLevel(2);
  DismissAds();
  ads().ShowInterstitialAd();
  EXPECT_TRUE(Covering(gm.FakeLoadingText.get()));
  // 0.9 s is just short of the one-second delay and the following 0.2 s passes it, which fixes the
  // delay between 0.9 and 1.1 s.
  Advance(0.9);
  EXPECT_EQ(AdButton("Interstitial"), nullptr);
  Advance(0.2);
  ASSERT_NE(AdButton("Interstitial"), nullptr);
  EXPECT_FALSE(ads()._canShowAd);
  Advance(network.closeAfter + 0.1);
  ASSERT_TRUE(Click(AdButton("Close")));
  Advance(0.2);
  EXPECT_FALSE(Covering(gm.FakeLoadingText.get()));
  EXPECT_TRUE(ads().GMC_Level);
  EXPECT_TRUE(ads()._canShowAd);  // the return from the ad arms the next app-open ad
  // The next return to the foreground shows the app-open ad (first asked for at start-up).
  ASSERT_TRUE(ads()._appOpenAd);
  // A pause followed by its end stands for the player leaving the app and coming back.
  Application::NotifyPause(true);
  Application::NotifyPause(false);
  EXPECT_NE(AdButton("AppOpenAd"), nullptr);
  EXPECT_TRUE(ads()._isShowingAd);
}

TEST_F(AdsTest, AnInterstitialThatFailsToShowTakesItsCoverDown) {
  // Set before StartApp because the network works from the copy made there.
  network.fail = 1;
  StartApp();
  ToMenu();
  GameManager& gm = ToLevel(2);
  DismissAds();
  ads().ShowInterstitialAd();
  ASSERT_TRUE(Covering(gm.FakeLoadingText.get()));
  // Past the one-second delay, so the attempt to show has been made and has failed by now.
  Advance(1.3);
  EXPECT_EQ(AdButton("Interstitial"), nullptr);
  EXPECT_FALSE(Covering(gm.FakeLoadingText.get()));
  EXPECT_TRUE(Click(Find("GameCanvas", "PauseButton")));  // the game takes touches again
}

TEST_F(AdsTest, ACallingEventControlAsksForAnInterstitial) {
  StartApp();
  ToMenu();
  Advance(1);
  // The control stands alone on a new object and is called by its operation's name, as a scene's
  // button would do.
  auto* control = SceneObject::Create("AdControl")->AddComponent<callingevent>();
  calls.clear();
  ASSERT_TRUE(control->CallOperation(callingevent::kCallFunction));
  EXPECT_EQ(calls, std::vector<std::string>{"ShowInterstitialAd"});
}

TEST_F(AdsTest, EventsBelow1024MbAreDroppedNotQueued) {
  StartApp();
  ToMenu();
  Analytics::WaitForChecks();
  Analytics::TakeEvents();
  ads().LogEvent("Event_PlayBtn");
  EXPECT_EQ(EventNames(), std::vector<std::string>{"Event_PlayBtn"});
  // Changes only the manager's own figure; 1000 is below the 1024 MB limit.
  ads().memorySize = 1000;
  ads().LogEvent("Event_PlayBtn");
  EXPECT_TRUE(EventNames().empty());
  ads().memorySize = 4096;
  ads().LogEvent("Event_PlayBtn");
  // Exactly one: had the dropped event been queued, it would come out here as a second.
  EXPECT_EQ(EventNames().size(), 1u);
}

// ---- grants -------------------------------------------------------------------------------

TEST_F(AdsTest, ADailyRewardInTheLevelAddsToTheStoredCoinsNotToAStaleMenuCopy) {
  StartApp();
  ToMenu();
  ToLevel(25);
  MainMenuManager::totalCashEarned = 5000;  // what the menu held before the level
  Prefs::SetFloat(keys::TotalCashEarned, 250);
  ads().DailyReward(0);
  // 250 stored plus 100 for reward 0. Adding to the menu's copy would have given 5100.
  EXPECT_EQ(Coins(), 350);
  // An index with no reward behind it leaves the coins unchanged.
  ads().DailyReward(7);
  EXPECT_EQ(Coins(), 350);
}

}  // namespace
}  // namespace fh::test
