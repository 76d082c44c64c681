#pragma once
// How the local ad network's ads and consent form look: UI trees built under the network's
// overlay layers. Every ad carries an "AD" badge so a player never mistakes it for the game.
#include <functional>
#include <string>

#include "platform/core/Core.h"
#include "platform/sdk/AdTypes.h"

namespace fh {

class Text;
class Image;

enum class FullScreenKind { Interstitial, Rewarded, AppOpen };

// A banner's view: hidden until loaded and shown. "Creative" is filled in when it loads.
SceneObject* BuildBannerView(Transform* layer, AdSize size, AdPosition position, const std::string& unitId);
void FillBannerCreative(SceneObject* view, const HouseAd& ad);

// The running face of a full-screen ad: its countdown and its close button, in real time, so
// it runs while the game is frozen.
class FullScreenAdView : public Component {
  FH_COMPONENT(FullScreenAdView)

 public:
  static constexpr const char* kClose = "Close";
  static constexpr float kAppOpenCloseAfter = 1.0f;  // seconds

  FullScreenKind kind = FullScreenKind::Interstitial;
  double elapsed = 0;       // real seconds on screen
  double closeAfter = 3;    // interstitial: seconds before its close button appears
  double videoSeconds = 15; // rewarded: length of the video
  bool videoFinished = false;
  std::function<void()> onVideoFinished;  // rewarded: watched to the end
  std::function<void()> onCloseRequested;

  Ref<Text> countdown;
  Ref<SceneObject> closeButton;
  Ref<Text> closeLabel;
  Ref<Image> progress;
  Ref<SceneObject> truck;
  Ref<SceneObject> roadMarks;

  FullScreenAdView();
  void OnFrame() override;
  void Inspect(Inspector& in) override;
  void Close();
  // Faces for the time on screen: countdown, close button, the moving truck.
  void Refresh();
};

SceneObject* BuildFullScreenAd(Transform* layer, FullScreenKind kind, const HouseAd& ad,
                               const AdNetworkSettings& settings);

// The consent dialog: two answers; `answered(true)` for consent to personalised ads.
SceneObject* BuildConsentDialog(Transform* layer, std::function<void(bool)> answered);

}  // namespace fh
