#pragma once
// The one ad manager of the app: consent, the start of the ad and analytics services, the
// bottom-banner, rectangle-banner and interstitial load chains, the rewarded video with its
// pending outcome, the app-open ad, and every analytics event. It lives on one object that
// survives scene loads; a second manager destroys itself. The rest of the game reaches it
// only through `Instance` (null when there is none: then ads and analytics are skipped).
//
// Files: AdsManager.cpp (creation, start-up, consent, initialisation, analytics, app-open),
// AdsManagerBanners.cpp, AdsManagerFullScreen.cpp (interstitials, rewarded, covers),
// AdsManagerRewards.cpp (what a rewarded video grants, daily reward), AdReferences.cpp.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdReferences.h"
#include "platform/core/Core.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Consent.h"

namespace fh {

class AdsManager : public Component {
  FH_COMPONENT(AdsManager)

 public:
  // ---- named operations ----
  static constexpr const char* kShowInterstitialAd = "ShowInterstitialAd";
  static constexpr const char* kShowRectBannerAd = "ShowRectBannerAd";
  static constexpr const char* kHideRectBannerAd = "HideRectBannerAd";
  static constexpr const char* kHideadaptiveBanner = "hideadaptiveBanner";
  static constexpr const char* kShowRewardedVideoAd = "ShowRewardedVideoAd";
  static constexpr const char* kShowPrivacyRectBanner = "ShowPrivacyRectBanner";
  static constexpr const char* kHidePrivacyRectBanner = "HidePrivacyRectBanner";
  static constexpr const char* kRequestBannerAd = "RequestBannerAd";
  static constexpr const char* kRequestInterstitialAd = "RequestInterstitialAd";
  static constexpr const char* kShowOpenAppAd = "ShowOpenAppAd";
  static constexpr const char* kRemoveCover = "RemoveCover";
  static constexpr const char* kReward = "Reward";
  static constexpr const char* kCoinAddition = "CoinAddition";
  static constexpr const char* kDailyReward = "DailyReward";
  static constexpr const char* kLogEvent = "LogEvent";
  // ---- delayed calls and sequences ----
  static constexpr const char* kCloseLoading = "CloseLoading";
  static constexpr const char* kShowinter = "Showinter";
  static constexpr const char* kCheckIfCanShowVideo = "CheckIfCanShowVideo";
  static constexpr const char* kSkipCurrentLevel = "SkipCurrentLevel";
  static constexpr float kCloseLoadingSeconds = 3.0f;  // real seconds after the request
  static constexpr float kShowinterSeconds = 1.0f;     // real seconds after the request
  static constexpr float kRewardedWaitSeconds = 20.0f;
  static constexpr float kSkipLevelSeconds = 1.0f;
  static constexpr float kConsentPollSeconds = 1.0f;
  static constexpr float kRectBannerDelay = 0.05f;    // real seconds into InitializeAds
  static constexpr float kInterstitialDelay = 0.1f;  // and a further 0.1 s

  // ---- memory gates, MB ----
  static constexpr float kNoAdsMemory = 1024;           // at or below: nothing starts
  static constexpr float kOneInterstitialLessMemory = 2048;
  static constexpr float kRectBannerMemory = 1000;      // below: no rectangle banner

  // ---- grants ----
  static constexpr int kNoAward = 2;
  static constexpr float kFreeCoins = 300;
  static constexpr float kCoinAdditionGameplay = 1000;
  static constexpr float kCoinAdditionMenu = 300;

  static inline AdsManager* Instance = nullptr;
  // Sees every placement the game asks for and every event it sends ("ShowInterstitialAd",
  // "event Mountain_Level_1_Started"), in order: for tests and debugging the ad schedule.
  static inline std::function<void(std::string_view)> trace;

  // ---- set in the scene ----
  bool isShowTestAds = false;
  std::vector<BannerAdReference> bannerReferences;
  std::vector<RectBannerAdReference> rectBannerReference;
  RectBannerAdReference privacyRectBannerAd;
  std::vector<InterstitialReference> interstitialReferences;
  std::string rewardedVideoAdID;
  std::string appOpenId;

  // ---- chains and state ----
  int _bannerLoadedIndex = 0;
  int _rectBannerIndex = 0;
  int _rectBannerLoadedIndex = 0;
  bool _isBannerShowing = false;
  int _loadIndex = 0;
  std::shared_ptr<FullScreenAd> _rewardBasedVideo;
  bool _rewardedLoaded = false;
  bool _canShowRewarded = false;
  std::shared_ptr<FullScreenAd> _appOpenAd;
  bool _isShowingAd = false;
  bool _canShowAd = false;
  std::shared_ptr<ConsentForm> _consentForm;
  bool _adsInitialized = false;
  float memorySize = 0;  // MB, read at creation
  bool GMC_Level = true;

  // The two fields the analytics dependency check writes from its worker thread. They are
  // atomics in a block shared with that thread's handler, so the handler never touches a
  // destroyed manager and the main thread sees its writes (release / acquire).
  struct AnalyticsFlags {
    std::atomic<int> _dependencyStatus{static_cast<int>(DependencyStatus::UnavailableOther)};
    std::atomic<bool> _analyticsInitialized{false};
  };
  DependencyStatus _dependencyStatus() const;
  bool _analyticsInitialized() const;

  // ---- the pending rewarded outcome ----
  int AwardIndex = kNoAward;
  bool doubleReward = false;
  bool failpanel = false;
  bool skipLevel = false;
  bool addCoins = false;
  bool twoxcoins = false;

  AdsManager();
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnAppPause(bool paused) override;
  void Inspect(Inspector& in) override;
  static void RegisterStatics();

  // ---- operations other code calls ----
  void ShowInterstitialAd();
  bool interstitialPending() const { return interstitialPending_; }
  void ShowRectBannerAd();
  void HideRectBannerAd();
  void hideadaptiveBanner();
  void ShowRewardedVideoAd();
  void LogEvent(std::string_view message);
  void DailyReward(int DailyAwardIndex);
  void ShowPrivacyRectBanner();
  void HidePrivacyRectBanner();
  void RequestBannerAd() { LoadNextBannerAd(); }
  void RequestInterstitialAd() { LoadNextAd(); }
  void ShowOpenAppAd();
  void RemoveCover() { HideLoadingAdPanel(); }
  void CheckIfCanShowVideo();

  // ---- rewarded outcomes ----
  void Reward();
  void skipLevel_Sucessful();
  void SkipLevel();
  void SkipCurrentLevel();
  void addCoin();
  void CoinAddition();

  // ---- chains (the references call these with their first results) ----
  void LoadNextBannerAd();
  void LoadNextRectBanner();
  void LoadNextAd();
  void ShowBanner();

  // The covers an interstitial's close takes down: both FakeLoadingText covers and loadingAd.
  void HideInterstitialCovers();

  // An analytics event through the manager when there is one; always to the log.
  static void Send(std::string_view eventName);
  // Adds coins to the stored balance (and the menu's copy). Safe in any scene: the stored
  // value is the base, so coins stored since the menu was left are kept.
  static void GrantCoins(float amount);

 private:
  void BindOperations();
  // Traces a call from outside the manager; calls it makes to itself meanwhile are not traced.
  struct TraceScope {
    explicit TraceScope(std::string_view call) {
      if (depth++ == 0 && trace) trace(call);
    }
    ~TraceScope() { --depth; }
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;
    static inline int depth = 0;
  };
  // Start-up, consent and initialisation.
  void AnalyticsInitialization();
  void TryAnalyticsInitialization();
  void InitializeSdk();
  void HandleInitCompleteAction();
  void OnConsentInfoUpdated(std::optional<AdError> error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<ConsentForm> form, std::optional<AdError> error);
  void OnShowForm(std::optional<AdError> error);
  Sequence WaitForConsentCheck();
  Sequence InitializeAds();
  // Rectangle banners.
  void RequestRectBanner();
  // Interstitials.
  void Showinter();
  Sequence ShowInterstitialLater();
  void CloseLoading();
  // Rewarded.
  void RequestRewardedVideoAd();
  void ShowHeldRewarded();
  void UserRewardEarnedCallback(const AdReward& reward);
  void HandleRewardBasedVideoClosed();
  void RewardBasedVideoOnOnAdFailedToShow();
  void HideLoadingAdPanel();
  // App-open.
  void RequestOpenAD();

  std::shared_ptr<AnalyticsFlags> analytics_ = std::make_shared<AnalyticsFlags>();
  bool duplicate_ = false;
  bool appOpenRequested_ = false;
  bool startedWithKnownConsent_ = false;  // the SDK was started at launch from a known answer
  bool interstitialPending_ = false;  // a request waits for its second  // the first app-open request, once the SDK is up
};

}  // namespace fh
