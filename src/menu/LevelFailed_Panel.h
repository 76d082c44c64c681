#pragma once
// The level-failed panel's buttons: retry, home, double coins by video and skipping the level
// by video. It opens with the game frozen (time scale 0); every exit sets the scale back to 1.
#include "platform/core/Core.h"

namespace fh {

class LevelFailed_Panel : public Component {
  FH_COMPONENT(LevelFailed_Panel)

 public:
  // ---- named operations and delayed calls ----
  static constexpr const char* kRestart = "_Restart";
  static constexpr const char* kHomeBtn = "_HomeBtn";
  static constexpr const char* kRSkipLevel = "_R_SkipLevel";
  static constexpr const char* kCoinReward = "Coin_Reward";
  static constexpr const char* kWaitToRestart = "waitToRestart";

  static constexpr float kExitDelay = 1.0f;  // seconds behind the loading panel before loading

  static inline LevelFailed_Panel* instance = nullptr;

  int PlayingLevel = 0;  // "LeveltoLoad" when the panel started: the level being played

  LevelFailed_Panel();
  void OnStart() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;
  static void RegisterStatics();

  void _Restart();
  void _HomeBtn();
  void _R_SkipLevel();
  void Coin_Reward();

 private:
  void BindOperations();
  void waitToRestart();
};

}  // namespace fh
