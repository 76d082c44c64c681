#pragma once
// The plain types of the local ad network: errors, sizes and places of banners, rewards, the
// house ads it serves, and its behaviour settings.
//
// The network serves house ads (the game promoting its own modes, trucks and levels) drawn by
// the game's own UI. Nothing goes over a network. Its behaviour is set so tests can make every
// path happen: how often a request is filled, how long an answer takes, how often a filled
// full-screen ad fails to show, and whether this device needs the player's consent.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace fh {

struct AdError {
  int code = 0;
  std::string message;
};

// Error codes the network answers with.
inline constexpr int kAdErrorInvalidRequest = 1;  // empty unit id
inline constexpr int kAdErrorNetwork = 2;         // no internet connection
inline constexpr int kAdErrorNoFill = 3;          // no ad to serve this time
inline constexpr int kAdErrorShowFailed = 4;      // a loaded full-screen ad could not be shown
inline constexpr int kAdErrorAlreadyShowing = 5;  // another full-screen ad is on screen
inline constexpr int kAdErrorUsed = 6;            // a full-screen ad is shown once only

// Canvas units of the 1280x720 reference screen.
struct AdSize {
  int width = 0, height = 0;
  static constexpr AdSize MediumRectangle() { return {300, 250}; }
  // The banner height that suits a landscape screen of this width.
  static AdSize AnchoredAdaptive(int width) { return {width, width >= 1000 ? 64 : 50}; }
};

enum class AdPosition { Bottom, TopRight };
enum class AdOrientation { Landscape, Portrait };

struct AdReward {
  std::string type = "reward";
  double amount = 1;
};

// One creative: what a house ad says and its colour.
struct HouseAd {
  std::string title;    // "MOUNTAIN MODE"
  std::string tagline;  // "15 cliff roads, one full tanker"
  Color accent = Color::Rgb(255, 180, 30);
};

// Whether this device must ask for consent (a region rule in a real network).
enum class ConsentRegion { Required, NotRequired };

struct AdNetworkSettings {
  std::string appId;        // the app's id on the network
  double fill = 1;          // 0..1: share of load requests answered with an ad
  double latency = 0.5;     // seconds of real time before a request is answered
  double fail = 0;          // 0..1: share of shows of a loaded full-screen ad that fail
  double closeAfter = 3;    // seconds before an interstitial can be closed
  double videoSeconds = 15; // length of a rewarded video
  ConsentRegion consent = ConsentRegion::Required;
};

// Reads "fill=1,latency=0.5,fail=0,close=3,video=15,consent=required|notrequired" over
// `settings` (keys not named keep their value). nullopt on success, else the error text.
std::optional<std::string> ParseAdNetworkSettings(std::string_view text, AdNetworkSettings& settings);

}  // namespace fh
