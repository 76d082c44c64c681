/*
 * Loads ad units one after another: a unit's first answer, loaded or failed, sets its latch and
 * asks the manager for the next unit, so one failed unit does not stop the chain. SDK handlers
 * keep a `Ref` to the manager and a list index rather than a record pointer, and look the record
 * up again when they run, because the manager can go away or its lists can change before an answer
 * comes. An interstitial requests its successor when it closes; its latch stays set, so that
 * reload does not advance the chain a second time.
 */
#include "ads/AdReferences.h"

#include "ads/AdsManager.h"
#include "platform/core/Inspector.h"
#include "platform/sdk/AdNetwork.h"

namespace fh {
namespace {

// The record at `index` of the live manager, or null once either is gone.
template <class Record>
Record* At(const Ref<AdsManager>& manager, std::vector<Record> AdsManager::*list, int index) {
  // An index of -1, or of 2 in a list of two, gives null. The pointer holds only until the list
  // changes, so handlers call this afresh instead of keeping the result.
  AdsManager* m = manager.get();
  if (!m || index < 0 || index >= static_cast<int>((m->*list).size())) return nullptr;
  return &(m->*list)[static_cast<size_t>(index)];
}

}  // namespace

// ---- bottom banners -----------------------------------------------------------------------

void BannerAdReference::RequestBanner(AdsManager& manager, int index) {
  // Assigning the new view directly would build it while the old one still exists; the reset first
  // keeps one view per record.
  Banner.reset();
  Banner = std::make_unique<BannerAdView>(bannerID, AdSize::AnchoredAdaptive(1280), AdPosition::Bottom);
  const Ref<AdsManager> owner(&manager);
  // The first answer, loaded or not, passes the chain on; later ones change nothing.
  auto firstResult = [owner, index] {
    BannerAdReference* self = At(owner, &AdsManager::bannerReferences, index);
    if (!self || self->loadedNextBanner) return;
    // Set before the call, so an answer that arrives while the next unit is being requested
    // already finds the latch closed.
    self->loadedNextBanner = true;
    owner->LoadNextBannerAd();
  };
  // The handlers go on before `Load`, so even an immediate answer is caught.
  Banner->onLoaded = firstResult;
  Banner->onFailedToLoad = [firstResult](const AdError&) { firstResult(); };
  Banner->Load();
  Banner->Hide();
}

void BannerAdReference::Inspect(Inspector& in) {
  in.ReadOnly("Banner", Banner != nullptr);
  in.ReadOnly("visible", Banner && Banner->visible());
  in.Field("bannerID", bannerID);
  in.Field("loadedNextBanner", loadedNextBanner);
}

// ---- rectangle banners --------------------------------------------------------------------

void RectBannerAdReference::RequestBannerAd(AdsManager& manager, int index) {
  BannerView.reset();
  BannerView = std::make_unique<BannerAdView>(bannerId, AdSize::MediumRectangle(), AdPosition::TopRight);
  const Ref<AdsManager> owner(&manager);
  auto firstResult = [owner, index] {
    AdsManager* m = owner.get();
    if (!m) return;
    // The privacy rectangle is not in the list, so `At` would return null for its index of -1; any
    // negative index is sent to it here.
    RectBannerAdReference* self = index < 0 ? &m->privacyRectBannerAd : At(owner, &AdsManager::rectBannerReference, index);
    if (!self || self->_once) return;
    self->_once = true;
    // The privacy rectangle's first answer comes through here too, and so also moves the rectangle
    // chain on.
    m->LoadNextRectBanner();
  };
  BannerView->onLoaded = firstResult;
  BannerView->onFailedToLoad = [firstResult](const AdError&) { firstResult(); };
  BannerView->Load();
  BannerView->Hide();
}

void RectBannerAdReference::Inspect(Inspector& in) {
  in.ReadOnly("BannerView", BannerView != nullptr);
  in.ReadOnly("visible", BannerView && BannerView->visible());
  in.Field("bannerId", bannerId);
  in.Field("_once", _once);
}

// ---- interstitials ------------------------------------------------------------------------

void InterstitialReference::RequestInterstitialAd(AdsManager& manager, int index) {
  // The ad is shared, so the reset alone might leave it alive with another holder; `Destroy` ends
  // it whoever still points to it.
  if (InterstitialAd) InterstitialAd->Destroy();
  InterstitialAd.reset();
  const Ref<AdsManager> owner(&manager);
  FullScreenAd::LoadInterstitial(interstitialId, [owner, index](std::shared_ptr<FullScreenAd> ad,
                                                                std::optional<AdError> error) {
    InterstitialReference* self = At(owner, &AdsManager::interstitialReferences, index);
    if (!self) return;
    // Read before the latch is set. On the initial load it is true and the chain moves on; on the
    // reload after a close it is false and only this record is refreshed.
    const bool first = !self->_loadNextOnce;
    self->_loadNextOnce = true;
    if (!ad || error) {
      self->isInterstitialLoaded = false;
      if (first) owner->LoadNextAd();
      return;
    }
    self->isInterstitialLoaded = true;
    // The record owns the ad, while the ad's handlers capture only the manager and index, so the
    // two do not keep each other alive.
    self->InterstitialAd = ad;
    // These touch scene objects: handed to the main thread, as the SDK's executor does.
    ad->onClosed = [owner, index] {
      AdNetwork::RunOnMainThread([owner, index] {
        // Looked up on the main thread, not when the close is reported: the manager may be
        // destroyed between the posting and the run.
        if (InterstitialReference* r = At(owner, &AdsManager::interstitialReferences, index))
          r->HandleOnInterstitialAdClosed(*owner, index);
      });
    };
    ad->onFailedToShow = [owner, index](const AdError&) {
      AdNetwork::RunOnMainThread([owner, index] {
        InterstitialReference* r = At(owner, &AdsManager::interstitialReferences, index);
        if (!r) return;
        r->InterstitialAdOnOnAdFullScreenContentFailed();
        owner->HideInterstitialCovers();  // no ad came: its cover must not stay up
      });
    };
    if (first) owner->LoadNextAd();
  });
}

// Clears the loaded flag before requesting again, so `Holds()` stays false until the new ad has
// answered.
void InterstitialReference::HandleOnInterstitialAdClosed(AdsManager& manager, int index) {
  manager.HideInterstitialCovers();
  isInterstitialLoaded = false;
  manager.GMC_Level = true;
  RequestInterstitialAd(manager, index);
}

// Only the flag drops; the ad object stays until the next request destroys it, but `Holds()`
// already reports false.
void InterstitialReference::InterstitialAdOnOnAdFullScreenContentFailed() { isInterstitialLoaded = false; }

void InterstitialReference::Inspect(Inspector& in) {
  in.ReadOnly("InterstitialAd", InterstitialAd != nullptr);
  in.Field("interstitialId", interstitialId);
  in.Field("isInterstitialLoaded", isInterstitialLoaded);
  in.Field("_loadNextOnce", _loadNextOnce);
}

}  // namespace fh
