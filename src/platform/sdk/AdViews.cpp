/*
 * Runs the life of ads on screen, from a delayed load to a scene object and back. A banner builds
 * its view up front and makes it active once it is both loaded and shown, whichever comes first. A
 * full-screen ad is created by a successful load and builds its view in Show; the host's
 * fullScreenShowing flag keeps two of them from overlapping. Callbacks that may outlive their ad
 * hold weak pointers and do nothing once it is gone.
 */
#include "platform/sdk/AdViews.h"

#include "platform/core/Core.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/system/Application.h"

namespace fh {

// ---- banners --------------------------------------------------------------------------------

BannerAdView::BannerAdView(std::string unitId, AdSize size, AdPosition position) : unitId_(std::move(unitId)) {
  view_ = BuildBannerView(AdNetwork::BannerLayer(), size, position, unitId_);
}

BannerAdView::~BannerAdView() {
  if (SceneObject* view = view_.get()) Destroy(view);
}

void BannerAdView::Load() {
  // The lambda captures a raw this, so the weak pointer has to be tested before any member is
  // touched. alive_ dies with the banner, which expires it.
  std::weak_ptr<bool> alive = alive_;
  AdNetwork::Answer([this, alive] {
    if (alive.expired()) return;
    if (std::optional<AdError> error = AdNetwork::LoadOutcome(unitId_)) {
      if (onFailedToLoad) onFailedToLoad(*error);
      return;
    }
    loaded_ = true;
    FillBannerCreative(view_.get(), AdNetwork::PickHouseAd(unitId_));
    Refresh();
    if (onLoaded) onLoaded();
  });
}

void BannerAdView::Show() {
  shown_ = true;
  Refresh();
}

void BannerAdView::Hide() {
  shown_ = false;
  Refresh();
}

bool BannerAdView::visible() const { return view_ && view_->activeSelf(); }

void BannerAdView::Refresh() {
  if (view_) view_->SetActive(loaded_ && shown_);
}

// ---- full-screen ads ------------------------------------------------------------------------

FullScreenAd::FullScreenAd(FullScreenKind kind, std::string unitId, HouseAd creative)
    : kind_(kind), unitId_(std::move(unitId)), creative_(std::move(creative)) {}

FullScreenAd::~FullScreenAd() { Destroy(); }

void FullScreenAd::LoadInterstitial(const std::string& unitId, LoadDone done) {
  Load(FullScreenKind::Interstitial, unitId, std::move(done));
}
void FullScreenAd::LoadRewarded(const std::string& unitId, LoadDone done) {
  Load(FullScreenKind::Rewarded, unitId, std::move(done));
}
void FullScreenAd::LoadAppOpen(const std::string& unitId, AdOrientation, LoadDone done) {
  Load(FullScreenKind::AppOpen, unitId, std::move(done));
}

void FullScreenAd::Load(FullScreenKind kind, const std::string& unitId, LoadDone done) {
  // The ad doesn't exist yet, so the request captures only values, and done gets either an ad or
  // an error.
  AdNetwork::Answer([kind, unitId, done = std::move(done)] {
    if (std::optional<AdError> error = AdNetwork::LoadOutcome(unitId)) {
      done(nullptr, error);
      return;
    }
    done(std::make_shared<FullScreenAd>(kind, unitId, AdNetwork::PickHouseAd(unitId)), std::nullopt);
  });
}

void FullScreenAd::Show(std::function<void(const AdReward&)> onEarned) {
  std::optional<AdError> error;
  AdNetworkHost& host = AdNetwork::Host();
  // The order matters: ShowFails is asked only when the ad could otherwise be shown, so refusals
  // for other reasons don't count towards the failure share.
  if (used_) {
    error = AdError{kAdErrorUsed, "The ad has already been shown"};
  } else if (host.fullScreenShowing) {
    error = AdError{kAdErrorAlreadyShowing, "Another ad is on screen"};
  } else if (AdNetwork::ShowFails()) {
    error = AdError{kAdErrorShowFailed, "The ad could not be shown"};
  }
  // Set on failure too: an ad refused because another one was on screen is spent, and a new one
  // must be loaded.
  used_ = true;
  // Empty unless a shared_ptr owns this ad, in which case the callbacks below would do nothing.
  // Load creates ads with make_shared for this reason.
  std::weak_ptr<FullScreenAd> self = weak_from_this();
  if (error) {
    // Failure is handed to RunOnMainThread, not reported from inside Show, and the handler is
    // looked up when that task runs.
    AdNetwork::RunOnMainThread([self, error = *error] {
      if (auto ad = self.lock(); ad && ad->onFailedToShow) ad->onFailedToShow(error);
    });
    return;
  }
  SceneObject* view = BuildFullScreenAd(AdNetwork::FullScreenLayer(), kind_, creative_, AdNetwork::settings());
  view_ = view;
  host.fullScreenShowing = true;
  auto* face = view->GetComponent<FullScreenAdView>();
  face->onCloseRequested = [self] {
    if (auto ad = self.lock()) ad->Closed();
  };
  if (onEarned) {
    face->onVideoFinished = [self, onEarned] {
      if (self.expired()) return;
      Log::Info("ads: reward earned");
      onEarned(AdReward{});
    };
  }
  Log::Info("ads: full-screen ad shown: " + unitId_);
  Application::NotifyPause(true);
  if (onOpened) onOpened();
}

void FullScreenAd::Closed() {
  // The view goes first, which also clears fullScreenShowing, so an onClosed handler can already
  // show another ad.
  Destroy();
  Log::Info("ads: full-screen ad closed: " + unitId_);
  // Handlers may drop the last reference to this ad: keep it alive through them.
  std::shared_ptr<FullScreenAd> keep = shared_from_this();
  if (onClosed) onClosed();
  Application::NotifyPause(false);
}

void FullScreenAd::Destroy() {
  SceneObject* view = view_.get();
  // Without a view the host flag is left alone. An ad that was closed earlier and is destructed
  // now must not clear the flag set by another ad on screen.
  if (!view) return;
  view_.reset();
  // The qualifier is needed because the member Destroy hides the free function.
  fh::Destroy(view);
  if (AdNetworkHost* host = AdNetwork::HostIfAny()) host->fullScreenShowing = false;
}

}  // namespace fh
