/*
 * Helpers without state of their own, which look up the game, ad and sound managers at the moment
 * of the call. To leave a level, a panel calls BeginLeaving and then one of the two scene loads,
 * either directly or from a delayed call.
 */
#include "menu/PanelExits.h"

#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "menu/MainMenuManager.h"
#include "ads/AdsManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "truck/SoundManager.h"

namespace fh::panels {
namespace {

constexpr int kLoadingAnimationChild = 1;

}  // namespace

GameManager* Gameplay() { return GameManager::instance; }

void BeginLeaving() {
  // Set before the lookup, so time runs again even when the loading panel is missing and the
  // function returns early.
  Time::timeScale = 1.0f;
  GameManager* gm = Gameplay();
  SceneObject* loading = gm ? gm->UI_Panels.loadingPanel.get() : nullptr;
  if (!loading) {
    Log::Error("panels: the gameplay scene has no loading panel (UI_Panels.loadingPanel)");
    return;
  }
  loading->SetActive(true);
  level::SetPanel(loading, true);
  level::SetEnabled<Animator>(level::ChildAt(loading, kLoadingAnimationChild), true);
}

void UnPauseAudio() { AudioListener::set_pause(false); }

void ReloadGameplay() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex); }

// Relies on the build order: with gameplay at index 2 this loads scene 1, so the main menu must
// sit directly before it.
void LoadMainMenu() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex - 1); }

std::string LevelEventPrefix() { return MainMenuManager::classic ? "Mountain_Level_" : "City_Level_"; }

void SendEvent(std::string_view eventName) {
  if (AdsManager::Instance) AdsManager::Instance->LogEvent(eventName);
  Log::Info(eventName);
}

// levelIndex counts from 0, so index 4 in classic mode sends "Mountain_Level_5_Restarted".
void SendRestarted(int levelIndex) { SendEvent(LevelEventPrefix() + std::to_string(levelIndex + 1) + "_Restarted"); }

bool HasAdManager() { return AdsManager::Instance != nullptr; }

void ShowInterstitialAd() {
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstitialAd();
}

void HideRectBannerAd() {
  if (AdsManager::Instance) AdsManager::Instance->HideRectBannerAd();
}

bool RequestRewardedVideo(const PendingReward& reward) {
  AdsManager* ads = AdsManager::Instance;
  if (!ads) return false;
  // The reward fields are filled in before the video is requested, so the outcome is already in
  // place when the ad runs.
  ads->AwardIndex = reward.AwardIndex;
  ads->doubleReward = reward.doubleReward;
  ads->failpanel = reward.failpanel;
  ads->skipLevel = reward.skipLevel;
  // Unlike the fields above, this one is only raised here; a true from an earlier request stays.
  if (reward.twoxcoins) ads->twoxcoins = true;
  ads->ShowRewardedVideoAd();
  return true;
}

AudioSource* CashCounter() { return SoundManager::instance ? SoundManager::instance->cashCounter.get() : nullptr; }

AudioSource* BackgroundMusic() {
  const SceneObject* music = SoundManager::instance ? SoundManager::instance->BGM.get() : nullptr;
  return music ? music->GetComponent<AudioSource>() : nullptr;
}

}  // namespace fh::panels
