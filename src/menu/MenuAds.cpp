#include "menu/MenuAds.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/sdk/Analytics.h"

namespace fh {

void MenuAds::ShowInterstitialAd() { Debug::Log("ads: ShowInterstitialAd"); }
void MenuAds::ShowRectBannerAd() { Debug::Log("ads: ShowRectBannerAd"); }
void MenuAds::HideRectBannerAd() { Debug::Log("ads: HideRectBannerAd"); }
void MenuAds::ShowRewardedVideoAd() {
  Debug::Log("ads: ShowRewardedVideoAd, AwardIndex " + std::to_string(AwardIndex));
}
void MenuAds::LogEvent(std::string_view eventName) { Analytics::LogEvent(eventName); }

void MenuAds::SendEvent(std::string_view eventName) {
  if (Instance)
    Instance->LogEvent(eventName);
  else
    Debug::Log("analytics (no ad manager): " + std::string(eventName));
}

}  // namespace fh
