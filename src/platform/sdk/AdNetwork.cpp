/*
 * Plays the part of an ad network on a clock of its own. Settings and house ads are global, while
 * the overlay, clock and waiting requests live on a host created on demand. Answer stamps a
 * request with the host's clock plus the latency, and the host's OnFrame runs those that are due,
 * then the work handed over by RunOnMainThread. That hand-over queue is the only state behind the
 * mutex; the rest belongs to the main thread.
 */
#include "platform/sdk/AdNetwork.h"

#include "platform/core/Inspector.h"
#include "platform/system/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiRect.h"

namespace fh {
namespace {

AdNetworkSettings gSettings;
std::vector<HouseAd> gHouseAds;
Ref<AdNetworkHost> gHost;

std::mutex gMainThreadMutex;
std::vector<std::function<void()>> gMainThreadWork;

// Added to kSortingOrder, so the layers sort at 1000, 1010 and 1020.
constexpr int kBannerOrder = 0, kFullScreenOrder = 10, kConsentOrder = 20;

SceneObject* Layer(Transform* root, const char* name, int order) {
  SceneObject* layer = ui::CreateCanvas(name, AdNetworkHost::kSortingOrder + order, root);
  // A layer lets pointers through where it draws nothing; its ads take them.
  return layer;
}

SceneObject* BuildNotice(Transform* layer) {
  Image* box = ui::CreateImage(layer, "Notice", {0.5f, 0.5f}, {0, -180}, {760, 70}, Color::Rgb(20, 24, 32, 235));
  box->cornerRadius = 16;
  box->raycastTarget = false;
  ui::CreateText(box->transform(), "Text", "", 28)->fontStyle = FontStyle::Bold;
  box->sceneObject()->SetActive(false);
  return box->sceneObject();
}

}  // namespace

void AdNetwork::Configure(const AdNetworkSettings& settings) { gSettings = settings; }
const AdNetworkSettings& AdNetwork::settings() { return gSettings; }
void AdNetwork::SetHouseAds(std::vector<HouseAd> ads) { gHouseAds = std::move(ads); }

HouseAd AdNetwork::PickHouseAd(std::string_view unitId) {
  if (gHouseAds.empty()) return {"HOUSE AD", std::string(unitId), Color::Rgb(255, 180, 30)};
  AdNetworkHost& host = Host();
  // One counter serves every unit: with three ads the picks go 0, 1, 2, 0. It lives on the host,
  // so a new host starts from the first ad again.
  return gHouseAds[host.nextHouseAd++ % gHouseAds.size()];
}

AdNetworkHost* AdNetwork::HostIfAny() { return gHost.get(); }

AdNetworkHost& AdNetwork::Host() {
  // A host about to be destroyed counts as gone, or new requests would be queued on it and lost.
  // Its replacement starts with a clock of 0, nothing pending and the SDK not initialised.
  if (AdNetworkHost* host = gHost.get(); host && !host->sceneObject()->destroyPending()) return *host;
  SceneObject* root = ui::CreateCanvas(AdNetworkHost::kRootName, AdNetworkHost::kSortingOrder);
  KeepAcrossScenes(root);
  auto* host = root->AddComponent<AdNetworkHost>();
  host->bannerLayer = Layer(root->transform(), "Banners", kBannerOrder);
  host->fullScreenLayer = Layer(root->transform(), "FullScreen", kFullScreenOrder);
  host->consentLayer = Layer(root->transform(), "Consent", kConsentOrder);
  // On the consent layer, the notice also shows over full-screen ads.
  host->notice = BuildNotice(host->consentLayer->transform());
  gHost = host;
  return *host;
}

void AdNetwork::Initialize(std::function<void()> done) {
  Log::Info("ads: initialising the local ad network for app '" + gSettings.appId + "'");
  Answer([done = std::move(done)] {
    Host().sdkInitialized = true;
    if (done) done();
  });
}

bool AdNetwork::initialized() {
  AdNetworkHost* host = gHost.get();
  return host && host->sdkInitialized;
}

void AdNetwork::RunOnMainThread(std::function<void()> work) {
  std::lock_guard lock(gMainThreadMutex);
  gMainThreadWork.push_back(std::move(work));
}

void AdNetwork::ShowNotice(const std::string& text, float seconds) {
  AdNetworkHost& host = Host();
  if (!host.notice) return;
  if (Text* label = host.notice->GetComponentInChildren<Text>(true)) label->text = text;
  host.notice->SetActive(true);
  // A second notice replaces the text and sets a new deadline.
  host.noticeUntil = host.clock + seconds;
  Log::Info("ads: notice: " + text);
}

void AdNetwork::Answer(std::function<void()> answer) {
  AdNetworkHost& host = Host();
  // Even with no latency the answer waits for OnFrame, so it never runs inside the caller's own
  // call.
  host.pending.emplace_back(host.clock + gSettings.latency, std::move(answer));
}

std::optional<AdError> AdNetwork::LoadOutcome(std::string_view unitId) {
  if (unitId.empty()) return AdError{kAdErrorInvalidRequest, "Invalid request: the ad unit id is empty"};
  if (Application::internetReachability() == NetworkReachability::NotReachable)
    return AdError{kAdErrorNetwork, "Network error: no internet connection"};
  std::uniform_real_distribution<double> share(0.0, 1.0);
  // A fill of 0.7 refuses about three requests in ten.
  if (gSettings.fill <= 0 || share(Host().random) >= gSettings.fill) return AdError{kAdErrorNoFill, "No fill"};
  return std::nullopt;
}

bool AdNetwork::ShowFails() {
  if (gSettings.fail <= 0) return false;
  std::uniform_real_distribution<double> share(0.0, 1.0);
  return share(Host().random) < gSettings.fail;
}

Transform* AdNetwork::BannerLayer() { return Host().bannerLayer->transform(); }
Transform* AdNetwork::FullScreenLayer() { return Host().fullScreenLayer->transform(); }
Transform* AdNetwork::ConsentLayer() { return Host().consentLayer->transform(); }

// Answers come in the order they were asked, each once its latency has passed; an answer may
// ask again, and the new request waits for a later frame.
void AdNetworkHost::OnFrame() {
  clock += Time::realFrameTime;
  std::vector<std::function<void()>> due;
  // Due answers are taken out before any runs, because an answer that calls Answer adds to pending
  // and could invalidate the iterator.
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->first <= clock) {
      due.push_back(std::move(it->second));
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  std::vector<std::function<void()>> work;
  {
    // Only the swap holds the lock. Work may call RunOnMainThread itself, which would deadlock on
    // this mutex if it were still held.
    std::lock_guard lock(gMainThreadMutex);
    work.swap(gMainThreadWork);
  }
  // A callback may destroy this host, so the last step tests self before it reads the notice.
  const Ref<AdNetworkHost> self(this);
  for (auto& answer : due) {
    ++requestsAnswered;
    answer();
  }
  for (auto& item : work) item();
  if (self && notice && notice->activeSelf() && clock >= noticeUntil) notice->SetActive(false);
}

void AdNetworkHost::Inspect(Inspector& in) {
  in.ReadOnly("clock", clock);
  in.ReadOnly("sdkInitialized", sdkInitialized);
  in.ReadOnly("fullScreenShowing", fullScreenShowing);
  in.ReadOnly("requestsAnswered", requestsAnswered);
  in.ReadOnly("pendingRequests", static_cast<int>(pending.size()));
}

}  // namespace fh
