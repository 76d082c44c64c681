#pragma once
// The level-complete panel: counts the level's score up in three stages (level bonus, time
// bonus, total) once the completion sequence sets `levelfinished`, and offers the next level,
// retry, home and a doubled reward by rewarded video. `totalScoreText` is the level's coins.
#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace fh {

class LevelComplete_Panel : public Component {
  FH_COMPONENT(LevelComplete_Panel)

 public:
  // ---- named operations and delayed calls ----
  static constexpr const char* kScoreCalculations = "ScoreCalculations";
  static constexpr const char* kNextBtn = "_NextBtn";
  static constexpr const char* kHomeBtn = "_HomeBtn";
  static constexpr const char* kRestart = "_Restart";
  static constexpr const char* kRDoubleReward = "_R_DoubleReward";
  static constexpr const char* kCoinReward = "Coin_Reward";
  static constexpr const char* kWaitToLoadNext = "WaitToLoadNext";
  static constexpr const char* kWaitToRestart = "waitToRestart";

  // ---- rules of the score ----
  static constexpr int kRaceBonus = 300;                 // each of the race's two bonuses
  static constexpr float kPerLevelNumber = 0.25f * 100;  // 25 coins per level number
  static constexpr int kTimeBonusFactor = 3;             // times the whole part of half the seconds left
  static constexpr float kExitDelay = 1.0f;              // seconds behind the loading panel before loading
  static constexpr int kStageLevelBonus = 0, kStageTimeBonus = 1, kStageTotal = 2, kStageDone = 3;

  static inline LevelComplete_Panel* instance = nullptr;

  Ref<Text> levelBonus, timeBonus, totalScore;                    // the three score lines
  int levelBonusText = 0, timeBonusText = 0, totalScoreText = 0;  // their targets
  float lvl_Bonus = 0, time_Bonus = 0, total_Score = 0;           // values while counting up
  int levelBonus_Fixed = 0;                                       // the level's fixed bonus, from the level set-up
  bool levelfinished = false;                                     // counting up while set
  int id = kStageLevelBonus;
  float timeElapsed = 0;      // seconds into the current stage
  float lerpDuration = 1.5f;  // seconds per stage
  bool soundBool = false;     // the counting sound is playing
  Ref<SceneObject> nextBtn;    // hidden after the last City level
  int PlayingLevel = 0;       // "LeveltoLoad" when the panel started

  LevelComplete_Panel();
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;
  static void RegisterStatics();

  void ScoreCalculations();
  void _NextBtn();
  void _HomeBtn();
  void _Restart();
  void _R_DoubleReward();
  void Coin_Reward();

 private:
  void BindOperations();
  // One stage's frame; true when the stage has ended (value at its target, sound stopped).
  bool CountStage(float& shown, int target);
  void ShowValues();
  void WaitToLoadNext();
  void waitToRestart();
};

}  // namespace fh
