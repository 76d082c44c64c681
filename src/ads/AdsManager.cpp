/*
 * Brings up the single ad manager and keeps its services running. Start-up trims the interstitial
 * list by device memory, then starts analytics and consent side by side; a known answer, the
 * consent update, the form and the poll can each lead to `InitializeSdk`. Its completion runs
 * `InitializeAds`, which requests the app-open ad once and sets the three load chains going, so
 * that code must tolerate repeated runs. SDK callbacks hold a `Ref` and check it before touching
 * the manager, while the analytics check writes only to a shared block of atomics.
 */
#include "ads/AdsManager.h"

// Sections: creation and start-up - consent - initialisation - analytics - app-open -
// fields and operations.

#include <exception>
#include <string>

#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/system/Application.h"
#include "platform/system/Device.h"

namespace fh {

// The operations are bound at construction, so they do not depend on `OnCreate` or `OnStart`
// having run.
AdsManager::AdsManager() {
  BindOperations();
  RegisterStatics();
}

void AdsManager::RegisterStatics() {
  ExposeSingleton(Instance);
}

// ---- creation and start-up ----------------------------------------------------------------

void AdsManager::OnCreate() {
  // The first manager keeps `Instance`. The flag makes `OnStart` do nothing if it still runs on
  // this object after the `Destroy` call.
  if (Instance && Instance != this) {
    duplicate_ = true;
    Destroy(sceneObject());
    return;
  }
  TakeSingleton(Instance, this);
  KeepAcrossScenes(sceneObject());
  // The ids are replaced here because `OnStart` can already lead to loads, and each request reads
  // its id at that moment.
  if (isShowTestAds) {
    for (auto& banner : bannerReferences) banner.bannerID = AdNetwork::kTestBannerId;
    for (auto& rect : rectBannerReference) rect.bannerId = AdNetwork::kTestBannerId;
    for (auto& interstitial : interstitialReferences) interstitial.interstitialId = AdNetwork::kTestInterstitialId;
    rewardedVideoAdID = AdNetwork::kTestRewardedId;
  }
  memorySize = static_cast<float>(Device::MemoryMb());
}

void AdsManager::OnStart() {
  if (duplicate_) return;
  Log::Info("memory Size = " + std::to_string(static_cast<int>(memorySize)));
  auto& list = interstitialReferences;
  // With little memory the method ends here, before analytics, consent or the ad SDK start. The
  // `min` keeps the erase inside the list: a list of one loses one entry, an empty list none.
  if (memorySize <= kNoAdsMemory) {
    list.erase(list.begin(), list.begin() + std::min<size_t>(2, list.size()));
    return;
  }
  // With 2048 MB and three interstitials, the second goes and the first and third remain. This
  // must come before any load, since the handlers identify a record by its index.
  if (memorySize <= kOneInterstitialLessMemory && list.size() > 1) list.erase(list.begin() + 1);
  if (_analyticsInitialized()) return;
  TryAnalyticsInitialization();
  ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  const Ref<AdsManager> self(this);
  ConsentInformation::Update(request, [self](std::optional<AdError> error) {
    if (AdsManager* manager = self.get()) manager->OnConsentInfoUpdated(error);
  });
  // Read without waiting for the update's answer, so a status that is already known starts the ads
  // at once.
  const ConsentStatus known = ConsentInformation::status();
  startedWithKnownConsent_ = known == ConsentStatus::NotRequired || known == ConsentStatus::Obtained;
  if (startedWithKnownConsent_) InitializeSdk();
  // The poll starts whatever the status. If consent was already obtained, its first check a second
  // later calls `InitializeSdk` again, which `InitializeAds` allows for.
  StartSequence(WaitForConsentCheck());
}

void AdsManager::OnDestroy() {
  LeaveSingleton(Instance, this);
}

// ---- consent --------------------------------------------------------------------------------

void AdsManager::OnConsentInfoUpdated(std::optional<AdError> error) {
  // An error ends only this path; the poll started in `OnStart` goes on and can still start the
  // ads.
  if (error) {
    Log::Error("consent: " + error->message);
    return;
  }
  // A form is loaded whenever one is available; whether it is shown is decided in
  // `OnLoadConsentForm` from the status at that time.
  if (ConsentInformation::isConsentFormAvailable()) LoadConsentForm();
  // A first start where no consent is needed learns it only now; nothing else would start the
  // ads in this run (the poll waits for consent obtained).
  if (!startedWithKnownConsent_ && ConsentInformation::status() == ConsentStatus::NotRequired) {
    startedWithKnownConsent_ = true;
    InitializeSdk();
  }
}

void AdsManager::LoadConsentForm() {
  const Ref<AdsManager> self(this);
  ConsentForm::Load([self](std::shared_ptr<ConsentForm> form, std::optional<AdError> error) {
    if (AdsManager* manager = self.get()) manager->OnLoadConsentForm(std::move(form), error);
  });
}

// The ad SDK starts right after the form is shown, without waiting for the answer.
void AdsManager::OnLoadConsentForm(std::shared_ptr<ConsentForm> form, std::optional<AdError> error) {
  if (error) {
    Log::Error("consent: " + error->message);
    return;
  }
  // Kept in a member so the form outlives this callback while it is on screen.
  _consentForm = std::move(form);
  // This check ends the cycle of showing and reloading: after the form is dismissed `OnShowForm`
  // loads another, which is shown only if the status is still `Required`.
  if (ConsentInformation::status() != ConsentStatus::Required) return;
  const Ref<AdsManager> self(this);
  _consentForm->Show([self](std::optional<AdError> showError) {
    if (AdsManager* manager = self.get()) manager->OnShowForm(showError);
  });
  InitializeSdk();
}

// Loads the form again, so it comes back for as long as consent stays required.
void AdsManager::OnShowForm(std::optional<AdError> error) {
  if (error) {
    Log::Error("consent: " + error->message);
    return;
  }
  LoadConsentForm();
}

// Polls once a second of game time until consent is obtained (it stands still at time scale 0).
Sequence AdsManager::WaitForConsentCheck() {
  while (true) {
    // The wait comes before the check, so the first look is one second after the start, which
    // gives the consent update time to answer.
    co_await Wait(kConsentPollSeconds);
    if (ConsentInformation::status() == ConsentStatus::Obtained) {
      InitializeSdk();
      co_return;
    }
  }
}

// ---- initialisation -------------------------------------------------------------------------

void AdsManager::InitializeSdk() {
  const Ref<AdsManager> self(this);
  AdNetwork::Initialize([self] {
    if (AdsManager* manager = self.get()) manager->HandleInitCompleteAction();
  });
}

// Runs as a sequence because `InitializeAds` pauses between its steps; a plain call could not wait
// without blocking the game.
void AdsManager::HandleInitCompleteAction() { StartSequence(InitializeAds()); }

// Each completed initialisation runs this again; the chains go on from where they are.
Sequence AdsManager::InitializeAds() {
  Log::Info("Intialization sucessfull");
  _adsInitialized = true;
  // Without this guard a second completed initialisation would load another app-open ad over the
  // held one. Later requests come from that ad's own handlers.
  if (!appOpenRequested_) {
    appOpenRequested_ = true;
    RequestOpenAD();
  }
  LoadNextBannerAd();
  // The waits use real time, so loading goes on even at time scale 0. Bottom banners start at
  // once, rectangles after 0.05 s and interstitials after a further 0.1 s, about 0.15 s in.
  co_await WaitRealtime(kRectBannerDelay);
  RequestRectBanner();
  co_await WaitRealtime(kInterstitialDelay);
  LoadNextAd();
}

// ---- analytics ------------------------------------------------------------------------------

DependencyStatus AdsManager::_dependencyStatus() const {
  // The acquire load pairs with the release store in the worker's handler, so the main thread sees
  // what was written before it.
  return static_cast<DependencyStatus>(analytics_->_dependencyStatus.load(std::memory_order_acquire));
}

bool AdsManager::_analyticsInitialized() const {
  return analytics_->_analyticsInitialized.load(std::memory_order_acquire);
}

// The check completes on a worker thread: its handler only writes the shared atomic flags.
void AdsManager::AnalyticsInitialization() {
  // The handler captures this copy of the shared pointer and not `this`, so the flags stay valid
  // even if the manager is destroyed before the check completes.
  std::shared_ptr<AnalyticsFlags> flags = analytics_;
  Analytics::CheckAndFixDependenciesAsync([flags](DependencyStatus status) {
    flags->_dependencyStatus.store(static_cast<int>(status), std::memory_order_release);
    // The status is stored for every outcome, but only `Available` goes further. Collection is
    // switched on before the flag is set, so a reader that sees true can log straight away.
    if (status != DependencyStatus::Available) return;
    Analytics::SetCollectionEnabled(true);
    flags->_analyticsInitialized.store(true, std::memory_order_release);
  });
}

void AdsManager::TryAnalyticsInitialization() {
  // Catches what the call itself throws; an exception raised later in the handler on the worker
  // thread would not arrive here.
  try {
    AnalyticsInitialization();
  } catch (const std::exception& e) {
    Log::Info(std::string("Exception Generated") + e.what());
  }
}

void AdsManager::LogEvent(std::string_view message) {
  // Traced before the checks below, so the trace also shows events that are then dropped for low
  // memory or missing analytics.
  const TraceScope traced("event " + std::string(message));
  if (memorySize < kNoAdsMemory) return;
  if (!_analyticsInitialized()) {
    // The event itself is dropped, not queued. With a network present it triggers another
    // initialisation attempt, so a later event may get through.
    if (Application::internetReachability() != NetworkReachability::NotReachable) TryAnalyticsInitialization();
    return;
  }
  // Whatever the analytics call throws is swallowed, so game code can log an event without
  // handling failures.
  try {
    Analytics::LogEvent(message);
  } catch (...) {
  }
}

void AdsManager::Send(std::string_view eventName) {
  if (Instance) Instance->LogEvent(eventName);
  Log::Info(eventName);
}

// ---- app-open -------------------------------------------------------------------------------

void AdsManager::RequestOpenAD() {
  const Ref<AdsManager> self(this);
  FullScreenAd::LoadAppOpen(appOpenId, AdOrientation::Landscape,
                            [self](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                              AdsManager* manager = self.get();
                              // A failed load leaves `_appOpenAd` untouched, so `ShowOpenAppAd`
                              // simply finds nothing to show if none was held.
                              if (!manager || error || !ad) return;
                              manager->_appOpenAd = ad;
                              ad->onOpened = [self] {
                                if (AdsManager* m = self.get()) m->_isShowingAd = true;
                              };
                              // A shown ad is used up: it is dropped and the next one requested,
                              // so that a later return to the foreground can have one ready.
                              ad->onClosed = [self] {
                                AdsManager* m = self.get();
                                if (!m) return;
                                m->_appOpenAd.reset();
                                m->_isShowingAd = false;
                                m->RequestOpenAD();
                              };
                              ad->onFailedToShow = [self](const AdError&) {
                                AdsManager* m = self.get();
                                if (!m) return;
                                m->_appOpenAd.reset();
                                m->RequestOpenAD();
                              };
                            });
}

void AdsManager::ShowOpenAppAd() {
  // Does nothing while an app-open ad is showing or before one has loaded; it does not request one
  // itself.
  if (!_isShowingAd && _appOpenAd) _appOpenAd->Show();
}

// A return to the foreground may show the app-open ad; the return from a full-screen ad of our
// own (which cleared `_canShowAd`) only arms the next one.
void AdsManager::OnAppPause(bool paused) {
  if (paused) return;
  // `_canShowAd` starts false, so unless it is set elsewhere the first return to the foreground
  // only arms it and the second may show an ad. Clearing it before a full-screen ad makes the
  // return from that ad count as the arming one.
  if (_canShowAd) {
    ShowOpenAppAd();
  } else {
    _canShowAd = true;
  }
}

// ---- fields and operations --------------------------------------------------------------------

void AdsManager::BindOperations() {
  // The names are the constants in the header, so a caller that uses a constant stays in step if
  // its text changes.
  Bind(kShowInterstitialAd, [this] { ShowInterstitialAd(); });
  Bind(kShowRectBannerAd, [this] { ShowRectBannerAd(); });
  Bind(kHideRectBannerAd, [this] { HideRectBannerAd(); });
  Bind(kHideadaptiveBanner, [this] { hideadaptiveBanner(); });
  Bind(kShowRewardedVideoAd, [this] { ShowRewardedVideoAd(); });
  Bind(kShowPrivacyRectBanner, [this] { ShowPrivacyRectBanner(); });
  Bind(kHidePrivacyRectBanner, [this] { HidePrivacyRectBanner(); });
  Bind(kRequestBannerAd, [this] { RequestBannerAd(); });
  Bind(kRequestInterstitialAd, [this] { RequestInterstitialAd(); });
  Bind(kShowOpenAppAd, [this] { ShowOpenAppAd(); });
  Bind(kRemoveCover, [this] { RemoveCover(); });
  Bind(kCheckIfCanShowVideo, [this] { CheckIfCanShowVideo(); });
  Bind(kCloseLoading, [this] { CloseLoading(); });
  Bind(kShowinter, [this] { Showinter(); });
  Bind(kSkipCurrentLevel, [this] { SkipCurrentLevel(); });
  Bind(kReward, [this] { Reward(); });
  Bind(kCoinAddition, [this] { CoinAddition(); });
  Bind(kDailyReward, [this](const OperationArgs& args) {
    // The arguments are a JSON array: [2] calls `DailyReward(2)`, while [], ["2"] and [2.5] are
    // logged and refused. The range of the index is not checked here.
    if (!args.is_array() || args.empty() || !args[0].is_number_integer()) {
      Log::Error("AdsManager.DailyReward needs the reward index as its argument");
      return;
    }
    DailyReward(args[0].get<int>());
  });
  Bind(kLogEvent, [this](const OperationArgs& args) {
    // Unlike `DailyReward`, a missing or non-string argument is ignored without a message.
    if (args.is_array() && !args.empty() && args[0].is_string()) LogEvent(args[0].get<std::string>());
  });
}

// Ad handles appear only as present or absent, and the analytics flags as read-only copies,
// because the worker thread writes them. The remaining entries are editable, so a change to an
// index or a pending-reward flag acts on the live manager.
void AdsManager::Inspect(Inspector& in) {
  in.Field("isShowTestAds", isShowTestAds);
  in.Field("bannerReferences", bannerReferences);
  in.Field("_bannerLoadedIndex", _bannerLoadedIndex);
  in.Field("rectBannerReference", rectBannerReference);
  in.Field("_rectBannerIndex", _rectBannerIndex);
  in.Field("_rectBannerLoadedIndex", _rectBannerLoadedIndex);
  in.Field("_isBannerShowing", _isBannerShowing);
  in.Field("privacyRectBannerAd", privacyRectBannerAd);
  in.Field("interstitialReferences", interstitialReferences);
  in.Field("_loadIndex", _loadIndex);
  in.Field("rewardedVideoAdID", rewardedVideoAdID);
  in.ReadOnly("_rewardBasedVideo", _rewardBasedVideo != nullptr);
  in.Field("_rewardedLoaded", _rewardedLoaded);
  in.Field("_canShowRewarded", _canShowRewarded);
  in.Field("appOpenId", appOpenId);
  in.ReadOnly("_appOpenAd", _appOpenAd != nullptr);
  in.Field("_isShowingAd", _isShowingAd);
  in.Field("_canShowAd", _canShowAd);
  in.ReadOnly("_dependencyStatus", static_cast<int>(_dependencyStatus()));
  in.ReadOnly("_analyticsInitialized", _analyticsInitialized());
  in.Field("_adsInitialized", _adsInitialized);
  in.Field("memorySize", memorySize);
  in.Field("GMC_Level", GMC_Level);
  in.Field("AwardIndex", AwardIndex);
  in.Field("doubleReward", doubleReward);
  in.Field("failpanel", failpanel);
  in.Field("skipLevel", skipLevel);
  in.Field("addCoins", addCoins);
  in.Field("twoxcoins", twoxcoins);
}

}  // namespace fh
