#pragma once
// The ad manager's object and the local ad network's settings, from data/ads.json: the unit
// ids, the network's behaviour and the house ads it serves. The one place ad-unit ids live.
#include <string>
#include <vector>

#include "platform/sdk/AdTypes.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

struct AdsSettings {
  std::string appId;
  bool testMode = false;
  AdNetworkSettings network;
  std::vector<std::string> bannerIds, rectBannerIds, interstitialIds;
  std::string privacyRectBannerId, rewardedId, appOpenId;
  std::vector<HouseAd> houseAds;
};

// data/ads.json, read once; a missing or malformed file is one error line and empty ids.
const AdsSettings& LoadAdsSettings();

// The network's settings from the file, with `commandLine` ("fill=1,latency=0.5,...") over
// them, installed with the house ads. nullopt, or the error text for a bad command line.
std::optional<std::string> ConfigureAdNetwork(const std::string& commandLine);

// The object holding the app's AdsManager, with its references filled from the settings.
SceneObject* BuildAdsManager();

}  // namespace fh::content
