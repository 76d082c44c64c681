#pragma once
// The ad manager's per-unit records, edited in the scene: one banner, rectangle or interstitial
// unit each, with the handle it owns and its place in the load chain. A record destroys its old
// view or ad before it loads a new one. Answers reach the manager by the record's list index,
// so a record is never reached through a stale address.
#include <memory>
#include <string>

#include "platform/sdk/AdViews.h"

namespace fh {

class AdsManager;
class Inspector;

struct BannerAdReference {
  std::unique_ptr<BannerAdView> Banner;
  std::string bannerID;
  bool loadedNextBanner = false;  // has passed the load chain on

  // A bottom banner at full width, loaded and hidden at once.
  void RequestBanner(AdsManager& manager, int index);
  void Inspect(Inspector& in);
};

struct RectBannerAdReference {
  std::unique_ptr<BannerAdView> BannerView;
  std::string bannerId;
  bool _once = false;  // has passed the load chain on

  // A 300 x 250 rectangle at the top right, loaded and hidden at once. `index` -1: the
  // privacy rectangle.
  void RequestBannerAd(AdsManager& manager, int index);
  void Inspect(Inspector& in);
};

struct InterstitialReference {
  std::shared_ptr<FullScreenAd> InterstitialAd;
  std::string interstitialId;
  bool isInterstitialLoaded = false;
  bool _loadNextOnce = false;

  virtual ~InterstitialReference() = default;
  void RequestInterstitialAd(AdsManager& manager, int index);
  virtual void HandleOnInterstitialAdClosed(AdsManager& manager, int index);
  void InterstitialAdOnOnAdFullScreenContentFailed();
  bool Holds() const { return InterstitialAd && isInterstitialLoaded; }
  void Inspect(Inspector& in);
};

}  // namespace fh
