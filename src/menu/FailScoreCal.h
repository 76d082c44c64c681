#pragma once
// The level-failed panel's consolation score: fixed numbers, whatever the level, shown from
// the moment the panel starts. The double-coins video grants twice `totalScoreText`.
#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace fh {

class FailScoreCal : public Component {
  FH_COMPONENT(FailScoreCal)

 public:
  static constexpr int kLevelBonus = 123;
  static constexpr int kTimeBonus = 147;

  static inline FailScoreCal* instance = nullptr;

  Ref<Text> levelBonus, timeBonus, totalScore;
  int levelBonusText = 0, timeBonusText = 0, totalScoreText = 0;
  int PlayingLevel = 0;        // "LeveltoLoad" when the panel started
  bool levelfinished = false;  // set by the failure sequence; nothing reads it

  FailScoreCal();
  void OnStart() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;
  static void RegisterStatics();
};

}  // namespace fh
