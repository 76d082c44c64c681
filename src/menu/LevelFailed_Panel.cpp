/*
 * Handles the buttons of the failed level: retry, home, skip and a coin reward. Retry runs in two
 * steps, leaving the panel at once and reloading through a delayed call by name, with PlayingLevel
 * carrying the level number between them. The two video buttons only describe the reward in a
 * PendingReward and pass it on with the request.
 */
#include "menu/LevelFailed_Panel.h"

#include "level/GameManager.h"
#include "menu/PanelExits.h"
#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {

LevelFailed_Panel::LevelFailed_Panel() {
  BindOperations();
  RegisterStatics();
}

void LevelFailed_Panel::RegisterStatics() {
  ExposeSingleton(instance);
}

void LevelFailed_Panel::BindOperations() {
  Bind(kRestart, [this] { _Restart(); });
  Bind(kHomeBtn, [this] { _HomeBtn(); });
  Bind(kRSkipLevel, [this] { _R_SkipLevel(); });
  Bind(kCoinReward, [this] { Coin_Reward(); });
  Bind(kWaitToRestart, [this] { waitToRestart(); });
}

void LevelFailed_Panel::OnStart() {
  TakeSingleton(instance, this);
  // Kept from the start, because skipping records a completion and can move the stored level on.
  PlayingLevel = Prefs::GetInt(keys::LeveltoLoad);
}

void LevelFailed_Panel::OnDestroy() {
  LeaveSingleton(instance, this);
}

// ---- buttons --------------------------------------------------------------------------------

void LevelFailed_Panel::_Restart() {
  panels::ShowInterstitialAd();
  panels::BeginLeaving();
  panels::HideRectBannerAd();
  panels::UnPauseAudio();
  panels::SendRestarted(PlayingLevel);
  CallLater(kWaitToRestart, kExitDelay);
}

void LevelFailed_Panel::_HomeBtn() {
  panels::BeginLeaving();
  panels::HideRectBannerAd();
  panels::LoadMainMenu();
}

// The level is recorded as completed before any video, so a video closed early still leaves
// the next level open.
void LevelFailed_Panel::_R_SkipLevel() {
  GameManager* gm = panels::Gameplay();
  // A missing controller or an unbound operation is only logged; the video request still goes
  // ahead.
  if (!gm || !gm->CallOperation(GameManager::kLevelCompleteRecord)) {
    Log::Error("LevelFailed_Panel: the gameplay controller has no LevelCompleteRecord; nothing recorded");
  }
  panels::PendingReward reward;
  reward.doubleReward = false;
  reward.skipLevel = true;
  // Without an ad manager the method ends here, after the completion has been recorded.
  if (!panels::HasAdManager()) {
    Log::Info("Ads not ready===============From Game Manager");
    return;
  }
  Log::Info("Ads ready===============From Game Manager");
  panels::RequestRewardedVideo(reward);
}

void LevelFailed_Panel::Coin_Reward() {
  panels::PendingReward reward;
  reward.doubleReward = true;
  // Sets failpanel along with doubleReward, where the level-complete panel's Coin_Reward sets
  // twoxcoins instead.
  reward.failpanel = true;
  panels::RequestRewardedVideo(reward);
}

void LevelFailed_Panel::waitToRestart() {
  // Writes the failed level back before reloading, so a retry opens this level even if the stored
  // number has changed since the panel started.
  Prefs::SetInt(keys::LeveltoLoad, PlayingLevel);
  panels::ReloadGameplay();
}

void LevelFailed_Panel::Inspect(Inspector& in) { in.Field("PlayingLevel", PlayingLevel); }

}  // namespace fh
