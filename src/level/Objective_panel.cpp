/*
 * Closes the objective screen through one bound operation, which releases the clock, swaps the
 * screen for the HUD and starts the text writer. The text itself arrives from HandOverTexts.
 */
#include "level/Objective_panel.h"

#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "level/SceneLookup.h"
#include "ads/AdsManager.h"
#include "menu/TextWriter.h"
#include "platform/core/Inspector.h"

namespace fh {

Objective_panel::Objective_panel() { Bind(kIsObjectiveDone, [this] { IsObjectiveDone(); }); }

// The screen opens with the clock held: the drive panel counts down only once it is closed.
void Objective_panel::OnStart() { isObjectiveDone = false; }

void Objective_panel::IsObjectiveDone() {
  Time::timeScale = 1.0f;
  isObjectiveDone = true;
  GameManager* gm = GameManager::instance;
  if (gm) level::SetActive(gm->UI_Elements.HUD, true);
  level::SetPanel(sceneObject(), false);
  set_enabled(false);
  // The writer sits on the first child of the screen's second child. ChildAt passes null along, so
  // a missing level of the hierarchy just leaves it off.
  level::SetEnabled<TextWriter>(level::ChildAt(level::ChildAt(sceneObject(), 1), 0), true);
  // On this one level the trailer appears only when the screen closes.
  if (gm && gm->currentLevel == level::kShowTrailerOnCloseLevel) level::SetActive(gm->playerSettings.playerTanker, true);
  if (AdsManager::Instance) AdsManager::Instance->HideRectBannerAd();
}

void Objective_panel::Inspect(Inspector& in) {
  in.Field("isObjectiveDone", isObjectiveDone);
  in.Field("objectiveText", objectiveText);
}

}  // namespace fh
