#pragma once
// The ad handles the game holds: banner views (bottom strips and top-right rectangles) and
// full-screen ads (interstitial, rewarded video, app-open). Loads answer after the network's
// latency; handlers run on the main thread from the frame loop. A handle that is destroyed
// before its answer arrives gets no answer.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/sdk/AdDrawing.h"
#include "platform/sdk/AdTypes.h"

namespace fh {

class SceneObject;

class BannerAdView {
 public:
  BannerAdView(std::string unitId, AdSize size, AdPosition position);
  ~BannerAdView();
  BannerAdView(const BannerAdView&) = delete;
  BannerAdView& operator=(const BannerAdView&) = delete;

  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onFailedToLoad;

  void Load();
  // A shown banner draws once it has an ad; a hidden one never does.
  void Show();
  void Hide();
  bool loaded() const { return loaded_; }
  bool shown() const { return shown_; }
  bool visible() const;  // on screen now
  SceneObject* view() const { return view_.get(); }
  const std::string& unitId() const { return unitId_; }

 private:
  void Refresh();
  std::string unitId_;
  Ref<SceneObject> view_;
  bool loaded_ = false;
  bool shown_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  using LoadDone = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;
  static void LoadInterstitial(const std::string& unitId, LoadDone done);
  static void LoadRewarded(const std::string& unitId, LoadDone done);
  static void LoadAppOpen(const std::string& unitId, AdOrientation orientation, LoadDone done);

  FullScreenAd(FullScreenKind kind, std::string unitId, HouseAd creative);
  ~FullScreenAd();

  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(const AdError&)> onFailedToShow;

  // Puts the ad on screen, once. While it is up the app counts as in the background: the game
  // gets its pause notice, and its resume notice when the ad closes. A rewarded video calls
  // `onEarned` when it has been watched to the end, never when closed before.
  void Show(std::function<void(const AdReward&)> onEarned = {});
  // Takes it off screen (if it is up) without calling any handler.
  void Destroy();

  FullScreenKind kind() const { return kind_; }
  const std::string& unitId() const { return unitId_; }
  bool showing() const { return view_.get() != nullptr; }
  SceneObject* view() const { return view_.get(); }

 private:
  static void Load(FullScreenKind kind, const std::string& unitId, LoadDone done);
  void Closed();

  FullScreenKind kind_;
  std::string unitId_;
  HouseAd creative_;
  Ref<SceneObject> view_;
  bool used_ = false;
};

}  // namespace fh
