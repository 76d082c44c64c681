#include "ads/AdsManager.h"

// Sections: loading covers - interstitials - the rewarded video.

#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "menu/MainMenuManager.h"
#include "menu/StartingAsync.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/system/Application.h"

namespace fh {
namespace {

// The child of a rewarded cover that comes down with it: child 5 of its child 1.
constexpr int kCoverContentChild = 1;
constexpr int kCoverBadgeChild = 5;
constexpr const char* kNoVideoNotice = "No video ad is ready. Please try again later.";

// A cover draws and swallows touches through its canvas and raycaster; its object stays active.
void ShowCover(SceneObject* panel, bool activate) {
  if (!panel) return;
  if (activate) panel->SetActive(true);
  level::SetPanel(panel, true);
}

void HideCover(SceneObject* panel) {
  if (panel) level::SetPanel(panel, false);
}

SceneObject* ObjectOf(Canvas* canvas) { return canvas ? canvas->sceneObject() : nullptr; }

GameManager* Gameplay() { return GameManager::instance; }
MainMenuManager* Menu() { return MainMenuManager::instance; }

bool ActiveInScene(const SceneObject* panel) { return panel && panel->activeInHierarchy(); }

// Takes a rewarded cover down with the child it shows while the video is coming.
void HideRewardedCover(SceneObject* panel) {
  if (!ActiveInScene(panel)) return;
  HideCover(panel);
  Transform* content = panel->transform()->childCount() > kCoverContentChild
                           ? panel->transform()->GetChild(kCoverContentChild)
                           : nullptr;
  if (!content || content->childCount() <= kCoverBadgeChild) {
    Log::Error("AdsManager: cover '" + panel->name + "' has no child 5 under its child 1");
    return;
  }
  content->GetChild(kCoverBadgeChild)->sceneObject()->SetActive(false);
}

}  // namespace

// ---- loading covers -----------------------------------------------------------------------

void AdsManager::HideInterstitialCovers() {
  if (GameManager* gm = Gameplay()) {
    HideCover(gm->FakeLoadingText.get());
    HideCover(gm->loadingAd.get());
  }
  if (MainMenuManager* menu = Menu()) HideCover(ObjectOf(menu->FakeLoadingText.get()));
}

void AdsManager::CloseLoading() {
  if (MainMenuManager* menu = Menu(); menu && ActiveInScene(ObjectOf(menu->FakeLoading.get())))
    HideCover(ObjectOf(menu->FakeLoading.get()));
  if (GameManager* gm = Gameplay(); gm && ActiveInScene(gm->loadingAd.get())) HideCover(gm->loadingAd.get());
}

void AdsManager::HideLoadingAdPanel() {
  if (MainMenuManager* menu = Menu()) HideRewardedCover(ObjectOf(menu->FakeLoading.get()));
  if (GameManager* gm = Gameplay()) HideRewardedCover(gm->loadingAd.get());
}

// ---- interstitials ------------------------------------------------------------------------

// The references load one after another; the last one's answer releases the start-up scene.
void AdsManager::LoadNextAd() {
  if (_loadIndex >= static_cast<int>(interstitialReferences.size())) {
    if (StartingAsync* startup = StartingAsync::instance) startup->ShowMain();
    return;
  }
  const int index = _loadIndex++;
  interstitialReferences[static_cast<size_t>(index)].RequestInterstitialAd(*this, index);
}

void AdsManager::ShowInterstitialAd() {
  const TraceScope traced("ShowInterstitialAd");
  if (memorySize < kNoAdsMemory) return;
  if (GMC_Level) ShowBanner();
  bool anyLoaded = false;
  for (const auto& reference : interstitialReferences) anyLoaded = anyLoaded || reference.Holds();
  if (!anyLoaded) return;
  if (GameManager* gm = Gameplay()) ShowCover(gm->FakeLoadingText.get(), true);
  if (MainMenuManager* menu = Menu()) ShowCover(ObjectOf(menu->FakeLoadingText.get()), true);
  if (interstitialPending_) return;
  interstitialPending_ = true;
  StartSequence(ShowInterstitialLater());
}

// Real-time waits: the failed and pause panels freeze game time, and an interstitial asked for
// there must still come, or its cover would stay up and swallow every touch.
Sequence AdsManager::ShowInterstitialLater() {
  co_await WaitRealtime(kShowinterSeconds);
  interstitialPending_ = false;
  Showinter();
  co_await WaitRealtime(kCloseLoadingSeconds - kShowinterSeconds);
  CloseLoading();
}

// Shows the first loaded interstitial; an empty reference met before it is asked again, or,
// before the SDK is up, the SDK is started and the walk ends.
//
// The cover put up for it must not outlive the request: when nothing is shown it comes down.
void AdsManager::Showinter() {
  for (size_t i = 0; i < interstitialReferences.size(); ++i) {
    InterstitialReference& reference = interstitialReferences[i];
    if (reference.Holds()) {
      _canShowAd = false;
      reference.InterstitialAd->Show();
      return;
    }
    if (!_adsInitialized) {
      if (Application::internetReachability() != NetworkReachability::NotReachable) InitializeSdk();
      break;
    }
    reference.RequestInterstitialAd(*this, static_cast<int>(i));
  }
  HideInterstitialCovers();
}

// ---- the rewarded video -------------------------------------------------------------------

void AdsManager::ShowRewardedVideoAd() {
  const TraceScope traced("ShowRewardedVideoAd");
  if (GameManager* gm = Gameplay()) ShowCover(gm->loadingAd.get(), false);
  if (MainMenuManager* menu = Menu()) ShowCover(ObjectOf(menu->FakeLoading.get()), false);
  if (_isBannerShowing) HideRectBannerAd();
  _canShowRewarded = true;
  if (_rewardedLoaded && _rewardBasedVideo) {
    ShowHeldRewarded();
  } else if (!_adsInitialized) {
    CheckIfCanShowVideo();
  } else {
    RequestRewardedVideoAd();
    CallLater(kCheckIfCanShowVideo, kRewardedWaitSeconds);
  }
}

void AdsManager::ShowHeldRewarded() {
  _canShowAd = false;
  const Ref<AdsManager> self(this);
  _rewardBasedVideo->Show([self](const AdReward& reward) {
    if (AdsManager* manager = self.get()) manager->UserRewardEarnedCallback(reward);
  });
}

void AdsManager::RequestRewardedVideoAd() {
  const Ref<AdsManager> self(this);
  FullScreenAd::LoadRewarded(rewardedVideoAdID, [self](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
    AdsManager* manager = self.get();
    if (!manager) return;
    if (!ad || error) {
      manager->_rewardedLoaded = false;
      manager->CheckIfCanShowVideo();
      return;
    }
    // A video on screen stays; an ad that arrives meanwhile is not needed.
    if (manager->_rewardBasedVideo && manager->_rewardBasedVideo->showing()) return;
    manager->_rewardBasedVideo = ad;
    manager->_rewardedLoaded = true;
    ad->onClosed = [self] {
      if (AdsManager* m = self.get()) m->HandleRewardBasedVideoClosed();
    };
    ad->onFailedToShow = [self](const AdError&) {
      if (AdsManager* m = self.get()) m->RewardBasedVideoOnOnAdFailedToShow();
    };
    if (!manager->_canShowRewarded) return;
    manager->CancelCall(kCheckIfCanShowVideo);
    manager->ShowHeldRewarded();
  });
}

// Gives a pending show up: no reward, the covers come down and the player is told.
void AdsManager::CheckIfCanShowVideo() {
  const bool wasPending = _canShowRewarded;
  _canShowRewarded = false;
  HideLoadingAdPanel();
  CancelCall(kCheckIfCanShowVideo);
  if (wasPending) AdNetwork::ShowNotice(kNoVideoNotice);
}

// The SDK's reward type and amount do not matter: the pending outcome says what is granted.
void AdsManager::UserRewardEarnedCallback(const AdReward&) { Reward(); }

void AdsManager::HandleRewardBasedVideoClosed() {
  _rewardedLoaded = false;
  HideLoadingAdPanel();
}

void AdsManager::RewardBasedVideoOnOnAdFailedToShow() {
  _rewardedLoaded = false;
  CheckIfCanShowVideo();
}

}  // namespace fh
