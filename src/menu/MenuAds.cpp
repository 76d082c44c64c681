#include "menu/MenuAds.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/sdk/Analytics.h"

namespace fh {

void MenuAds::ShowInterstitialAd() { Log::Info("ads: ShowInterstitialAd"); }
void MenuAds::ShowRectBannerAd() { Log::Info("ads: ShowRectBannerAd"); }
void MenuAds::HideRectBannerAd() { Log::Info("ads: HideRectBannerAd"); }
void MenuAds::ShowRewardedVideoAd() {
  Log::Info("ads: ShowRewardedVideoAd, AwardIndex " + std::to_string(AwardIndex));
}
void MenuAds::LogEvent(std::string_view eventName) { Analytics::LogEvent(eventName); }

// Static, so call sites need no null check; LogEvent is virtual, so an installed subclass decides
// where the event goes.
void MenuAds::SendEvent(std::string_view eventName) {
  if (Instance)
    Instance->LogEvent(eventName);
  else
    Log::Info("analytics (no ad manager): " + std::string(eventName));
}

}  // namespace fh
