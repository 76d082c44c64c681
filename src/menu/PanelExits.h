#pragma once
// What the level-complete, level-failed and pause panels share: leaving the level behind the
// loading panel, the scene changes relative to the gameplay scene's build index, the level's
// analytics events, and the guarded calls into the ad manager (skipped without one).
#include <string>
#include <string_view>

namespace fh {
class AudioSource;
class GameManager;
}  // namespace fh

namespace fh::panels {

// The rewarded outcome a panel's video button leaves pending on the ad manager.
struct PendingReward {
  int AwardIndex = 1;
  bool doubleReward = false;
  bool failpanel = false;
  bool skipLevel = false;
  bool twoxcoins = false;
};

// Game time scale 1 and the gameplay loading panel shown (canvas, input, its child 1's
// animator), so the delayed loads run and the screen is covered.
void BeginLeaving();
void UnPauseAudio();

// Scene changes, queued to the end of the frame.
void ReloadGameplay();  // the same build index: next level or retry
void LoadMainMenu();    // one build index below the gameplay scene

// "Mountain_Level_" in Mountain mode, otherwise "City_Level_".
std::string LevelEventPrefix();
// An analytics event: to the ad manager when there is one, to the log always.
void SendEvent(std::string_view eventName);
// P + (level + 1) + "_Restarted".
void SendRestarted(int levelIndex);

bool HasAdManager();
// Guarded ad calls: nothing without an ad manager.
void ShowInterstitialAd();
void HideRectBannerAd();
// Writes the pending reward and asks for the video; false (nothing done) without an ad manager.
bool RequestRewardedVideo(const PendingReward& reward);

// Scene parts of the gameplay controller; null without one.
GameManager* Gameplay();
// The gameplay sound manager's counting sound and background music, or null.
AudioSource* CashCounter();
AudioSource* BackgroundMusic();

}  // namespace fh::panels
