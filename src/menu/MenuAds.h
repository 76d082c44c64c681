#pragma once
// The menu's door to the ad manager: the few calls and pending-reward fields the menu and the
// garage use. The ad manager arrives with the ads work and takes this seam's place; until then
// `Instance` stays null, so every call site skips its ad step exactly as it does on a device
// whose ad manager is missing. This base class only logs what it is asked, so a tool or test
// may install one to watch the menu's requests.
#include <string_view>

namespace fh {

class MenuAds {
 public:
  // The ad manager of the run, or null when there is none.
  static inline MenuAds* Instance = nullptr;

  virtual ~MenuAds() = default;

  // Pending rewarded outcome: 0 unlock a level, 6 free coins, 2 none.
  int AwardIndex = 2;
  bool addCoins = false;

  virtual void ShowInterstitialAd();
  virtual void ShowRectBannerAd();
  virtual void HideRectBannerAd();
  virtual void ShowRewardedVideoAd();
  virtual void LogEvent(std::string_view eventName);

  // An analytics event from the menu: sent by the ad manager when there is one, and written
  // to the log when there is none.
  static void SendEvent(std::string_view eventName);
};

}  // namespace fh
