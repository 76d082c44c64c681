#pragma once
// The local ad network: the ad SDK as the game sees it, serving house ads that the game draws
// itself over every scene. There is no network traffic; answers come after the configured
// latency (real time, so they also arrive while the game is frozen), filled or not by the
// configured fill rate.
//
// Everything here runs on the main thread except RunOnMainThread, which any thread may call:
// it hands work to the frame loop, as the ad SDK's main-thread executor does.
//
// The overlay lives on one root object, "AdNetwork", kept across scene loads: banners at the
// bottom, rectangles at the top right, full-screen ads and the consent form above everything.
// Its buttons are ordinary UI buttons, so players, the automation and tests press them alike.
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Core.h"
#include "platform/sdk/AdTypes.h"

namespace fh {

class AdNetworkHost;

class AdNetwork {
 public:
  // The unit ids the network publishes for testing; they serve like any other id.
  static constexpr const char* kTestBannerId = "house-test/banner";
  static constexpr const char* kTestInterstitialId = "house-test/interstitial";
  static constexpr const char* kTestRewardedId = "house-test/rewarded";

  static void Configure(const AdNetworkSettings& settings);
  static const AdNetworkSettings& settings();
  // The creatives to serve; with none, requests still fill with a plain "HOUSE AD".
  static void SetHouseAds(std::vector<HouseAd> ads);
  // A creative for one request: the units take turns over the list.
  static HouseAd PickHouseAd(std::string_view unitId);

  // Starts the SDK; `done` runs once it has initialised (after the latency). Every call answers.
  static void Initialize(std::function<void()> done);
  static bool initialized();

  // Queues `work` for the next frame on the main thread. Safe from any thread.
  static void RunOnMainThread(std::function<void()> work);

  // A short message over the game (real seconds), e.g. that no video is ready.
  static void ShowNotice(const std::string& text, float seconds = 2.5f);

  // ---- for the ad views ----
  // Runs `answer` after the latency.
  static void Answer(std::function<void()> answer);
  // The error a load request for this unit gets now, else nullopt (filled).
  static std::optional<AdError> LoadOutcome(std::string_view unitId);
  // True when a full-screen show should fail this time.
  static bool ShowFails();
  // The overlay's layers (created on first use).
  static Transform* BannerLayer();
  static Transform* FullScreenLayer();
  static Transform* ConsentLayer();
  static AdNetworkHost& Host();
  // The host when there is one; never creates it (for teardown paths).
  static AdNetworkHost* HostIfAny();
};

// The overlay's owner and the network's clock. One per run, created on first use.
class AdNetworkHost : public Component {
  FH_COMPONENT(AdNetworkHost)

 public:
  static constexpr const char* kRootName = "AdNetwork";
  static constexpr int kSortingOrder = 1000;

  void OnFrame() override;
  void Inspect(Inspector& in) override;

  double clock = 0;  // real seconds since the host was created
  bool sdkInitialized = false;
  bool fullScreenShowing = false;
  int requestsAnswered = 0;
  std::mt19937 random{20240601u};
  std::vector<std::pair<double, std::function<void()>>> pending;  // due clock, answer
  Ref<SceneObject> bannerLayer, fullScreenLayer, consentLayer, notice;
  double noticeUntil = 0;
  int consentKnown = -1;  // the status the last consent update answered; -1 none yet
  Ref<SceneObject> consentDialog;
  size_t nextHouseAd = 0;
};

}  // namespace fh
