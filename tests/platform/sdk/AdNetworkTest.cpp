#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Core.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AdViews.h"
#include "platform/sdk/Consent.h"
#include "platform/store/Prefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiSystem.h"

namespace fh {
namespace {

// Remembers whether the app was sent to the background and back.
class PauseProbe : public Component {
  FH_COMPONENT(PauseProbe)
 public:
  std::vector<bool> notices;
  void OnAppPause(bool paused) override { notices.push_back(paused); }
};

class AdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the event system is made, as it would otherwise clear it away again,
    // and without one no click could be delivered.
    Engine::Get().Reset();
    Prefs::Use(nullptr);
    UiSystem::Get().SetScreenSize(1280, 720);
    ui::CreateEventSystem();
    // One test takes the network offline and does not put it back, so it is brought online here
    // for the next.
    Application::set_internetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // The tests step around these values: 0.4 s stays within the latency, 0.6 s goes past it, and
    // 5.2 s outlasts the video.
    settings.latency = 0.5;
    settings.closeAfter = 3;
    settings.videoSeconds = 5;
    AdNetwork::Configure(settings);
    Log::TakeLines();
  }
  void TearDown() override {
    Engine::Get().Reset();
    AdNetwork::Configure({});
  }
  // Stores the settings as well as applying them, so a later copy of the member starts from what
  // is in force.
  void Use(AdNetworkSettings s) { AdNetwork::Configure(settings = s); }
  static void Advance(double seconds) {
    // Adding 0.5 rounds to the nearest frame. The cast cuts off fractions, so a product that lands
    // just under 36 would otherwise run 35 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Engine::Get().Frame(1.0 / 60);
  }
  static SceneObject* Find(SceneObject* root, const char* name) {
    // A null root or an unknown name gives null, so a test can report the missing object and does
    // not crash on the way to it.
    Transform* t = root ? root->transform()->FindDescendant(name) : nullptr;
    return t ? t->sceneObject() : nullptr;
  }
  // A full-screen ad of `kind`, loaded.
  std::shared_ptr<FullScreenAd> Loaded(FullScreenKind kind) {
    std::shared_ptr<FullScreenAd> loaded;
    auto done = [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError>) { loaded = ad; };
    if (kind == FullScreenKind::Rewarded) FullScreenAd::LoadRewarded("unit/rewarded", done);
    else FullScreenAd::LoadInterstitial("unit/interstitial", done);
    // The callback writes to a local variable, so the latency has to stay below these 0.6 s for
    // the answer to come before the return. A failed load returns null.
    Advance(0.6);
    return loaded;
  }
  AdNetworkSettings settings;
};

TEST(AdNetworkSettingsTest, TheCommandLineFormReadsEveryKeyAndRefusesNonsense) {
  AdNetworkSettings s;
  // The parser returns nothing on success and a reason otherwise, so std::nullopt is the good
  // result here and the bad one in the loop below.
  EXPECT_EQ(ParseAdNetworkSettings("fill=0.25,latency=2,fail=1,close=4,video=9,consent=notrequired", s), std::nullopt);
  EXPECT_DOUBLE_EQ(s.fill, 0.25);
  EXPECT_DOUBLE_EQ(s.latency, 2);
  EXPECT_DOUBLE_EQ(s.fail, 1);
  EXPECT_DOUBLE_EQ(s.closeAfter, 4);
  EXPECT_DOUBLE_EQ(s.videoSeconds, 9);
  EXPECT_EQ(s.consent, ConsentRegion::NotRequired);
  // Each entry is wrong in its own way: above the range, negative, no value, unknown key, not a
  // number, unknown word.
  for (const char* bad : {"fill=2", "latency=-1", "fill", "colour=3", "fail=x", "consent=maybe"}) {
    AdNetworkSettings kept = s;
    EXPECT_NE(ParseAdNetworkSettings(bad, kept), std::nullopt) << bad;
    EXPECT_DOUBLE_EQ(kept.fill, 0.25) << bad;  // a refused line changes nothing
  }
}

TEST_F(AdNetworkTest, ABannerAnswersAfterTheLatencyAndDrawsOnlyWhenLoadedAndShown) {
  BannerAdView banner("unit/banner", AdSize::AnchoredAdaptive(1280), AdPosition::Bottom);
  int loaded = 0;
  banner.onLoaded = [&] { ++loaded; };
  banner.Load();
  // Shown before it is loaded: the request is remembered, and the banner appears by itself once
  // the answer is in.
  banner.Show();
  Advance(0.4);
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(banner.visible());
  Advance(0.2);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(banner.visible());
  ASSERT_NE(Find(banner.view(), "AdBadge"), nullptr);  // labelled as an ad
  banner.Hide();
  EXPECT_FALSE(banner.visible());
}

TEST_F(AdNetworkTest, UnfilledOfflineAndIdlessRequestsFailWithTheirReasons) {
  struct Case {
    double fill;
    bool online;
    const char* unit;
    int code;
  };
  // Each case has one thing wrong, so the code it expects can have one cause only. The offline
  // case keeps fill at 1, or it could fail for want of an ad instead.
  for (const Case& c : {Case{0, true, "unit/x", kAdErrorNoFill}, Case{1, false, "unit/x", kAdErrorNetwork},
                        Case{1, true, "", kAdErrorInvalidRequest}}) {
    AdNetworkSettings s = settings;
    s.fill = c.fill;
    Use(s);
    Application::set_internetReachability(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                   : NetworkReachability::NotReachable);
    std::optional<AdError> error;
    bool answered = false;
    FullScreenAd::LoadInterstitial(c.unit, [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> e) {
      answered = true;
      error = e;
      EXPECT_EQ(ad, nullptr);
    });
    Advance(0.6);
    // Kept apart from the error, because an empty error alone could mean either success or no
    // answer yet.
    ASSERT_TRUE(answered);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, c.code);
  }
}

TEST_F(AdNetworkTest, ARewardedVideoGrantsOnlyWhenWatchedToTheEnd) {
  auto probe = SceneObject::Create("Probe")->AddComponent<PauseProbe>();
  for (bool watchToEnd : {false, true}) {
    auto ad = Loaded(FullScreenKind::Rewarded);
    ASSERT_NE(ad, nullptr);
    int earned = 0, closed = 0;
    ad->onClosed = [&] { ++closed; };
    ad->Show([&](const AdReward&) { ++earned; });
    SceneObject* close = Find(ad->view(), "Close");
    ASSERT_NE(close, nullptr);
    // The video lasts 5 s: 2.0 s stops short of the end, 5.2 s goes past it.
    Advance(watchToEnd ? 5.2 : 2.0);
    // The reward comes at the end of the video, while the ad is still open. The same check after
    // closing makes sure that closing neither adds a second reward nor grants a missed one.
    EXPECT_EQ(earned, watchToEnd ? 1 : 0);
    std::string why;
    EXPECT_TRUE(EventSystem::Click(close, &why)) << why;  // closable at any time
    Advance(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(earned, watchToEnd ? 1 : 0);
    EXPECT_FALSE(ad->showing());
  }
  // Each video sent the app to the background and brought it back.
  EXPECT_EQ(probe->notices, (std::vector<bool>{true, false, true, false}));
}

TEST_F(AdNetworkTest, AnInterstitialCanBeClosedOnlyAfterItsDelayAndWhileItIsUpTouchesStop) {
  SceneObject* under = ui::CreateCanvas("Game", 5);
  Button* play = ui::CreateButton(under->transform(), "Play", "PLAY", {0.5f, 0.5f}, {0, 0}, {200, 80});
  auto ad = Loaded(FullScreenKind::Interstitial);
  ASSERT_NE(ad, nullptr);
  int closed = 0;
  ad->onClosed = [&] { ++closed; };
  ad->Show();
  Advance(0.1);
  std::string why;
  EXPECT_FALSE(EventSystem::Click(play->sceneObject(), &why));  // the ad covers the game
  SceneObject* close = Find(ad->view(), "Close");
  ASSERT_NE(close, nullptr);
  // The button exists from the start but stays inactive until closeAfter, 3 s, has passed.
  EXPECT_FALSE(close->activeInHierarchy());
  // With the 0.1 s above this makes 3.1 s on show, just past the delay.
  Advance(3.0);
  EXPECT_TRUE(EventSystem::Click(close, &why)) << why;
  Advance(0.1);
  EXPECT_EQ(closed, 1);
  // Once the ad is closed the same button takes clicks again, so nothing invisible may stay behind
  // over the game.
  EXPECT_TRUE(EventSystem::Click(play->sceneObject(), &why)) << why;
}

TEST_F(AdNetworkTest, AFailingShowAndASecondShowReportFailureWithoutAnAd) {
  AdNetworkSettings s = settings;
  // This makes showing fail, not loading, which is why the ad below still arrives.
  s.fail = 1;
  Use(s);
  auto ad = Loaded(FullScreenKind::Interstitial);
  ASSERT_NE(ad, nullptr);
  std::vector<int> failures;
  ad->onFailedToShow = [&](const AdError& e) { failures.push_back(e.code); };
  ad->Show();
  // The failed attempt has already used up the ad, so the second call reports kAdErrorUsed and
  // does not try again.
  ad->Show();
  Advance(0.1);
  EXPECT_EQ(failures, (std::vector<int>{kAdErrorShowFailed, kAdErrorUsed}));
  EXPECT_FALSE(ad->showing());
}

TEST_F(AdNetworkTest, ConsentIsAskedOnceAndTheAnswerIsKept) {
  // Starts out holding an error, so finding it empty later proves that the callback ran.
  std::optional<AdError> updateError{AdError{}};
  ConsentInformation::Update({}, [&](std::optional<AdError> e) { updateError = e; });
  // Asking does not answer at once; the status stays unknown until the latency has passed.
  EXPECT_EQ(ConsentInformation::status(), ConsentStatus::Unknown);
  Advance(0.6);
  EXPECT_EQ(updateError, std::nullopt);
  EXPECT_EQ(ConsentInformation::status(), ConsentStatus::Required);
  ASSERT_TRUE(ConsentInformation::isConsentFormAvailable());
  std::shared_ptr<ConsentForm> form;
  ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<AdError>) { form = f; });
  Advance(0.6);
  ASSERT_NE(form, nullptr);
  bool dismissed = false;
  form->Show([&](std::optional<AdError> e) { dismissed = !e; });
  SceneObject* no = SceneObject::Find("AdNetwork/Consent/ConsentForm/Card/DoNotConsentButton");
  ASSERT_NE(no, nullptr);
  std::string why;
  EXPECT_TRUE(EventSystem::Click(no, &why)) << why;
  EXPECT_TRUE(dismissed);
  // Obtained means that the question was answered, not that the user agreed; the refusal shows in
  // personalisedAds.
  EXPECT_EQ(ConsentInformation::status(), ConsentStatus::Obtained);
  EXPECT_FALSE(ConsentInformation::personalisedAds());

  // A later start knows the answer at once.
  Engine::Get().Reset();
  // Read with no new update after the reset, so the answer has to come from storage that outlives
  // the engine's state.
  EXPECT_EQ(ConsentInformation::status(), ConsentStatus::Obtained);
}

TEST_F(AdNetworkTest, WorkHandedToTheMainThreadRunsInTheNextFrame) {
  int ran = 0;
  std::thread worker([&] { AdNetwork::RunOnMainThread([&] { ++ran; }); });
  // The worker has finished before the count is read, so 0 means that the work is waiting, not
  // that it is late. It then runs on the thread that steps the frame, which is why a plain int is
  // enough.
  worker.join();
  AdNetwork::Host();
  EXPECT_EQ(ran, 0);
  Advance(1.0 / 60);
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace fh
