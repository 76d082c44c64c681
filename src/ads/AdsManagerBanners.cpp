#include "ads/AdsManager.h"

// Sections: bottom banners - rectangle banners - the privacy rectangle.

#include <string>

#include "platform/store/Prefs.h"

namespace fh {
namespace {

constexpr std::string_view kPrivacyPolicyKey = "PrivacyPolicy";

int Wrap(int index, size_t count) { return count == 0 ? 0 : index % static_cast<int>(count); }

}  // namespace

// ---- bottom banners -----------------------------------------------------------------------

// Requests the references one after another, each after the previous one's first answer; once
// all are asked, every further call shows the next banner of the rotation.
void AdsManager::LoadNextBannerAd() {
  if (_bannerLoadedIndex < static_cast<int>(bannerReferences.size())) {
    BannerAdReference& reference = bannerReferences[static_cast<size_t>(_bannerLoadedIndex)];
    const int index = _bannerLoadedIndex++;
    reference.RequestBanner(*this, index);
    Log::Info("_bannerLoadedIndexRequest:   " + std::to_string(_bannerLoadedIndex));
    return;
  }
  ShowBanner();
}

// Shows the next bottom banner; one shown before stays up.
void AdsManager::ShowBanner() {
  if (bannerReferences.empty()) {
    Log::Error("AdsManager: bannerReferences is empty; no bottom banner");
    return;
  }
  const int i = Wrap(_bannerLoadedIndex, bannerReferences.size());
  _bannerLoadedIndex = i;
  if (BannerAdView* view = bannerReferences[static_cast<size_t>(i)].Banner.get()) view->Show();
  _bannerLoadedIndex = i + 1;
}

void AdsManager::hideadaptiveBanner() {
  const TraceScope traced("hideadaptiveBanner");
  for (auto& reference : bannerReferences)
    if (reference.Banner) reference.Banner->Hide();
}

// ---- rectangle banners --------------------------------------------------------------------

void AdsManager::RequestRectBanner() {
  if (Prefs::HasKey(kPrivacyPolicyKey)) {
    LoadNextRectBanner();
    return;
  }
  privacyRectBannerAd.RequestBannerAd(*this, -1);
}

void AdsManager::LoadNextRectBanner() {
  if (_rectBannerIndex >= static_cast<int>(rectBannerReference.size())) return;
  const int index = _rectBannerIndex++;
  rectBannerReference[static_cast<size_t>(index)].RequestBannerAd(*this, index);
}

// A view counts as showable once it exists, loaded or not.
void AdsManager::ShowRectBannerAd() {
  const TraceScope traced("ShowRectBannerAd");
  if (_isBannerShowing || memorySize < kRectBannerMemory) return;
  hideadaptiveBanner();
  for (size_t tries = 0; tries < rectBannerReference.size(); ++tries) {
    const int i = Wrap(_rectBannerLoadedIndex, rectBannerReference.size());
    _rectBannerLoadedIndex = i;
    if (BannerAdView* view = rectBannerReference[static_cast<size_t>(i)].BannerView.get()) {
      _isBannerShowing = true;
      view->Show();
      return;
    }
    ++_rectBannerLoadedIndex;
  }
}

// Moves the rotation on and brings up the next bottom banner, whether or not a rectangle is up.
void AdsManager::HideRectBannerAd() {
  const TraceScope traced("HideRectBannerAd");
  if (rectBannerReference.empty()) return;
  const int i = Wrap(_rectBannerLoadedIndex, rectBannerReference.size());
  _rectBannerLoadedIndex = i;
  BannerAdView* view = rectBannerReference[static_cast<size_t>(i)].BannerView.get();
  if (!view) return;
  _isBannerShowing = false;
  view->Hide();
  _rectBannerLoadedIndex = i + 1;
  ShowBanner();
}

// ---- the privacy rectangle ----------------------------------------------------------------

void AdsManager::ShowPrivacyRectBanner() {
  if (privacyRectBannerAd.BannerView) privacyRectBannerAd.BannerView->Show();
  hideadaptiveBanner();
}

void AdsManager::HidePrivacyRectBanner() {
  if (privacyRectBannerAd.BannerView) privacyRectBannerAd.BannerView->Hide();
}

}  // namespace fh
