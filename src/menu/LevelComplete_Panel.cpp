/*
 * Computes the level's score, counts it up on screen and handles the ways out of the panel.
 * ScoreCalculations fills three integer targets, and once levelfinished is set OnFrame moves the
 * float values towards them, one stage after another, with id naming the current stage. The
 * targets therefore have to be in place before levelfinished is set. Next and restart cover the
 * screen first and reload through a delayed call made by operation name, while home loads the menu
 * directly.
 */
#include "menu/LevelComplete_Panel.h"

#include <algorithm>
#include <string>

#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "menu/PanelExits.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"
#include "truck/DriveButtons.h"

namespace fh {
namespace {

void SetNumber(const Ref<Text>& text, float value) {
  // The cast drops the fraction, so a running value of 149.9 shows as 149 and the target appears
  // only when it is reached.
  if (text) text->text = std::to_string(static_cast<int>(value));
}

// Seconds left on the level clock; 0 without a drive panel.
float LevelTimeLeft(const GameManager& gm) {
  const SceneObject* canvas = gm.UI_Elements.gameCanvas.get();
  const DriveButtons* drive = canvas ? canvas->GetComponent<DriveButtons>() : nullptr;
  if (!drive) {
    Log::Error("LevelComplete_Panel: no drive panel on UI_Elements.gameCanvas; time bonus 0");
    return 0;
  }
  return drive->levelTimer;
}

}  // namespace

LevelComplete_Panel::LevelComplete_Panel() {
  BindOperations();
  RegisterStatics();
}

void LevelComplete_Panel::RegisterStatics() {
  ExposeSingleton(instance);
}

void LevelComplete_Panel::BindOperations() {
  // CallLater uses these same names for the delayed reloads, so a name and its binding must stay
  // together.
  Bind(kScoreCalculations, [this] { ScoreCalculations(); });
  Bind(kNextBtn, [this] { _NextBtn(); });
  Bind(kHomeBtn, [this] { _HomeBtn(); });
  Bind(kRestart, [this] { _Restart(); });
  Bind(kRDoubleReward, [this] { _R_DoubleReward(); });
  Bind(kCoinReward, [this] { Coin_Reward(); });
  Bind(kWaitToLoadNext, [this] { WaitToLoadNext(); });
  Bind(kWaitToRestart, [this] { waitToRestart(); });
}

void LevelComplete_Panel::OnStart() {
  TakeSingleton(instance, this);
  // Read once here because the completion record later overwrites the stored value with the next
  // level; the score and the restart event need the level just played.
  PlayingLevel = Prefs::GetInt(keys::LeveltoLoad);
}

// Stages follow each other within one frame: the frame that ends a stage also runs the next.
void LevelComplete_Panel::OnFrame() {
  if (!levelfinished) return;
  if (id == kStageLevelBonus && CountStage(lvl_Bonus, levelBonusText)) id = kStageTimeBonus;
  if (id == kStageTimeBonus && CountStage(time_Bonus, timeBonusText)) id = kStageTotal;
  // Clearing levelfinished stops the counting, but ShowValues below still runs in this frame and
  // puts the exact total on screen.
  if (id == kStageTotal && CountStage(total_Score, totalScoreText)) {
    id = kStageDone;
    levelfinished = false;
  }
  ShowValues();
}

void LevelComplete_Panel::OnDestroy() {
  LeaveSingleton(instance, this);
}

// Interpolates linearly from 0 to the target using the time already elapsed, then adds this
// frame's time. With the default 1.5 seconds and a target of 300, 0.75 seconds elapsed gives 150.
// A duration of zero skips straight to the end, so the division is never reached.
bool LevelComplete_Panel::CountStage(float& shown, int target) {
  AudioSource* counter = panels::CashCounter();
  if (timeElapsed < lerpDuration) {
    shown = static_cast<float>(target) * std::clamp(timeElapsed / lerpDuration, 0.0f, 1.0f);
    timeElapsed += Time::frameTime;
    // Play is called once per stage; calling it each frame would restart the sound over and over.
    if (!soundBool) {
      if (counter) counter->Play();
      soundBool = true;
    }
    return false;
  }
  if (counter) counter->Stop();
  soundBool = false;
  // The stages share one clock and one sound flag, so both are reset here for the next stage,
  // which may start in this same frame.
  timeElapsed = 0;
  // Sets the exact target, since the last interpolated value normally falls a little short.
  shown = static_cast<float>(target);
  return true;
}

void LevelComplete_Panel::ShowValues() {
  SetNumber(levelBonus, lvl_Bonus);
  SetNumber(timeBonus, time_Bonus);
  SetNumber(totalScore, total_Score);
}

// ---- score ----------------------------------------------------------------------------------

void LevelComplete_Panel::ScoreCalculations() {
  const GameManager* gm = panels::Gameplay();
  if (!gm) {
    Log::Error("LevelComplete_Panel: no GameManager in the scene; no score");
    return;
  }
  // A race pays two flat bonuses, 300 + 300 = 600, and does not read the level clock.
  if (level::IsRace(gm->currentLevel)) {
    levelBonusText = kRaceBonus;
    timeBonusText = kRaceBonus;
  } else {
    // PlayingLevel counts from 0 here, hence the + 1: stored level 3 adds 4 * 25 = 100 to the
    // fixed bonus.
    levelBonusText = levelBonus_Fixed + static_cast<int>(static_cast<float>(PlayingLevel + 1) * kPerLevelNumber);
    // Halving happens before the cast: 95 seconds left gives 47.5, cut to 47, times 3 is 141.
    timeBonusText = kTimeBonusFactor * static_cast<int>(LevelTimeLeft(*gm) * 0.5f);
  }
  totalScoreText = levelBonusText + timeBonusText;
}

// ---- buttons --------------------------------------------------------------------------------

void LevelComplete_Panel::_NextBtn() {
  panels::BeginLeaving();
  panels::HideRectBannerAd();
  CallLater(kWaitToLoadNext, kExitDelay);
}

void LevelComplete_Panel::_HomeBtn() {
  panels::BeginLeaving();
  panels::HideRectBannerAd();
  panels::LoadMainMenu();
}

void LevelComplete_Panel::_Restart() {
  panels::BeginLeaving();
  panels::UnPauseAudio();
  panels::SendRestarted(PlayingLevel);
  panels::HideRectBannerAd();
  CallLater(kWaitToRestart, kExitDelay);
}

void LevelComplete_Panel::_R_DoubleReward() {
  panels::PendingReward reward;
  reward.skipLevel = false;
  reward.doubleReward = true;
  panels::RequestRewardedVideo(reward);
}

void LevelComplete_Panel::Coin_Reward() {
  panels::PendingReward reward;
  reward.twoxcoins = true;
  reward.doubleReward = true;
  panels::RequestRewardedVideo(reward);
}

// The completion record has already stored the next level as "LeveltoLoad".
void LevelComplete_Panel::WaitToLoadNext() { panels::ReloadGameplay(); }

void LevelComplete_Panel::waitToRestart() {
  // The completion record has moved the stored level on, so the level just played is written back
  // before the reload; otherwise a restart would open the next one.
  if (const GameManager* gm = panels::Gameplay()) Prefs::SetInt(keys::LeveltoLoad, gm->currentLevel);
  panels::ReloadGameplay();
}

// ---- fields ---------------------------------------------------------------------------------

void LevelComplete_Panel::Inspect(Inspector& in) {
  in.Field("levelBonus", levelBonus);
  in.Field("timeBonus", timeBonus);
  in.Field("totalScore", totalScore);
  in.Field("levelBonusText", levelBonusText);
  in.Field("timeBonusText", timeBonusText);
  in.Field("totalScoreText", totalScoreText);
  in.Field("lvl_Bonus", lvl_Bonus);
  in.Field("time_Bonus", time_Bonus);
  in.Field("total_Score", total_Score);
  in.Field("levelBonus_Fixed", levelBonus_Fixed);
  in.Field("levelfinished", levelfinished);
  in.Field("id", id);
  in.Field("timeElapsed", timeElapsed);
  in.Field("lerpDuration", lerpDuration);
  in.Field("soundBool", soundBool);
  in.Field("nextBtn", nextBtn);
  in.Field("PlayingLevel", PlayingLevel);
}

}  // namespace fh
