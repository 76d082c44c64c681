#pragma once
// The real ad manager on a local network that serves nothing and asks for no consent, with a
// record of every placement the game asks for and every event it sends, in order.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsManager.h"
#include "content/AdsSetup.h"
#include "platform/core/Core.h"
#include "platform/sdk/AdNetwork.h"

namespace fh::testing {

class AdsRecorder {
 public:
  std::vector<std::string> calls;

  ~AdsRecorder() { AdsManager::trace = nullptr; }

  // Creates the manager now (it survives scene loads like the game's own).
  void Install() {
    AdNetworkSettings quiet;
    quiet.fill = 0;
    quiet.latency = 0;
    quiet.consent = ConsentRegion::NotRequired;
    AdNetwork::Configure(quiet);
    content::BuildAdsManager();
    AdsManager::trace = [this](std::string_view call) { calls.emplace_back(call); };
  }
  AdsManager* operator->() const { return AdsManager::Instance; }

  int Count(std::string_view call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  bool Called(std::string_view call) const { return Count(call) > 0; }
  bool Sent(std::string_view eventName) const { return Called("event " + std::string(eventName)); }
};

}  // namespace fh::testing
