/*
 * Fills three score texts with constant figures when the panel starts and publishes the component
 * through a static instance. The numbers are kept in fields as well as in the texts, so other code
 * can read the total without parsing text.
 */
#include "menu/FailScoreCal.h"

#include <string>

#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {
namespace {

void SetNumber(const Ref<Text>& text, int value) {
  if (text) text->text = std::to_string(value);
}

}  // namespace

FailScoreCal::FailScoreCal() { RegisterStatics(); }

void FailScoreCal::RegisterStatics() {
  ExposeSingleton(instance);
}

void FailScoreCal::OnStart() {
  TakeSingleton(instance, this);
  levelBonusText = kLevelBonus;
  timeBonusText = kTimeBonus;
  // 123 + 147 = 270; the sum is taken from the fields, so both must be set first.
  totalScoreText = levelBonusText + timeBonusText;
  SetNumber(levelBonus, levelBonusText);
  SetNumber(timeBonus, timeBonusText);
  SetNumber(totalScore, totalScoreText);
  PlayingLevel = Prefs::GetInt(keys::LeveltoLoad);
}

void FailScoreCal::OnDestroy() {
  // Gives up the shared pointer so that it does not outlive this component.
  LeaveSingleton(instance, this);
}

void FailScoreCal::Inspect(Inspector& in) {
  in.Field("levelBonus", levelBonus);
  in.Field("timeBonus", timeBonus);
  in.Field("totalScore", totalScore);
  in.Field("levelBonusText", levelBonusText);
  in.Field("timeBonusText", timeBonusText);
  in.Field("totalScoreText", totalScoreText);
  in.Field("PlayingLevel", PlayingLevel);
  in.Field("levelfinished", levelfinished);
}

}  // namespace fh
