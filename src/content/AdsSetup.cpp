/*
 * Turns ads.json into one cached AdsSettings and feeds it to two users: the ad network, which also
 * takes command-line overrides, and the AdsManager component, which gets the unit ids. Problems in
 * the ids are logged and leave empty values, so start-up goes on without those ads.
 */
#include "content/AdsSetup.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "content/levels/DataRoot.h"
#include "platform/sdk/AdNetwork.h"

namespace fh::content {
namespace {

constexpr const char* kFile = "ads.json";

std::string Text(const nlohmann::json& j, const char* field) {
  if (j.contains(field) && j[field].is_string()) return j[field].get<std::string>();
  Log::Error(std::string("data/") + kFile + ": '" + field + "' must be a text");
  return {};
}

// Returns the string entries in file order and leaves out the others. An empty list is reported
// just like a missing one.
std::vector<std::string> Texts(const nlohmann::json& j, const char* field) {
  std::vector<std::string> out;
  if (!j.contains(field) || !j[field].is_array() || j[field].empty()) {
    Log::Error(std::string("data/") + kFile + ": '" + field + "' must be a list of ids");
    return out;
  }
  for (const auto& id : j[field])
    if (id.is_string()) out.push_back(id.get<std::string>());
  return out;
}

AdsSettings Read() {
  AdsSettings s;
  const std::filesystem::path path = DataRoot() / kFile;
  std::ifstream in(path);
  nlohmann::json j;
  if (!in) {
    Log::Error("ads: cannot read " + path.string() + "; no ad units");
    return s;
  }
  try {
    in >> j;
  } catch (const std::exception& e) {
    Log::Error("ads: " + path.string() + " is not valid JSON: " + e.what());
    return s;
  }
  s.appId = Text(j, "appId");
  s.testMode = j.value("testMode", false);
  // Flattens the network object into the command line's own syntax, so one parser serves both
  // sources. For example {"fill": 1, "latency": 0.5} becomes "fill=1,latency=0.5". Strings are
  // taken as they are because dump() would put quotes around them.
  if (j.contains("network") && j["network"].is_object()) {
    std::string text;
    for (auto it = j["network"].begin(); it != j["network"].end(); ++it) {
      if (!text.empty()) text += ',';
      text += it.key() + "=" + (it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
    }
    if (auto error = ParseAdNetworkSettings(text, s.network)) Log::Error("ads: " + path.string() + ": network: " + *error);
  }
  s.bannerIds = Texts(j, "bannerIds");
  s.rectBannerIds = Texts(j, "rectBannerIds");
  s.interstitialIds = Texts(j, "interstitialIds");
  s.privacyRectBannerId = Text(j, "privacyRectBannerId");
  s.rewardedId = Text(j, "rewardedId");
  s.appOpenId = Text(j, "appOpenId");
  // A file without houseAds gives an empty array here and so no house ads.
  for (const auto& ad : j.value("houseAds", nlohmann::json::array())) {
    HouseAd house;
    house.title = ad.value("title", "");
    house.tagline = ad.value("tagline", "");
    // The accent needs exactly three elements; otherwise HouseAd's own default colour stays.
    if (ad.contains("accent") && ad["accent"].is_array() && ad["accent"].size() == 3)
      house.accent = Color::Rgb(ad["accent"][0].get<int>(), ad["accent"][1].get<int>(), ad["accent"][2].get<int>());
    s.houseAds.push_back(house);
  }
  return s;
}

}  // namespace

const AdsSettings& LoadAdsSettings() {
  // Read() runs on the first call, so its errors are logged once and later edits of the file have
  // no effect until a restart.
  static const AdsSettings settings = Read();
  return settings;
}

std::optional<std::string> ConfigureAdNetwork(const std::string& commandLine) {
  const AdsSettings& s = LoadAdsSettings();
  // A copy, so the overrides do not leak into the cached settings.
  AdNetworkSettings network = s.network;
  // A bad command line returns before Configure, leaving the network as it was.
  if (auto error = ParseAdNetworkSettings(commandLine, network)) return error;
  // Set after parsing, so the app id comes from the file whatever the command line says.
  network.appId = s.appId;
  AdNetwork::Configure(network);
  AdNetwork::SetHouseAds(s.houseAds);
  return std::nullopt;
}

SceneObject* BuildAdsManager() {
  const AdsSettings& s = LoadAdsSettings();
  SceneObject* object = SceneObject::Create("AdsManager");
  auto* ads = object->AddComponent<AdsManager>();
  ads->isShowTestAds = s.testMode;
  for (const std::string& id : s.bannerIds) ads->bannerReferences.emplace_back().bannerID = id;
  for (const std::string& id : s.rectBannerIds) ads->rectBannerReference.emplace_back().bannerId = id;
  for (const std::string& id : s.interstitialIds) ads->interstitialReferences.emplace_back().interstitialId = id;
  ads->privacyRectBannerAd.bannerId = s.privacyRectBannerId;
  ads->rewardedVideoAdID = s.rewardedId;
  ads->appOpenId = s.appOpenId;
  return object;
}

}  // namespace fh::content
