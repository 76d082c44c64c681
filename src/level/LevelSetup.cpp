/*
 * Start-up steps that the level data components call from OnStart, after they have found a
 * GameManager. Each step looks up its own target, so a missing music source or panel leaves the
 * others unaffected.
 */
#include "level/LevelSetup.h"

#include "level/GameManager.h"
#include "level/Objective_panel.h"
#include "level/SoundManagerLink.h"
#include "menu/LevelComplete_Panel.h"
#include "platform/audio/AudioSource.h"

namespace fh::level {

void PlayBackgroundMusic() {
  if (AudioSource* music = BackgroundMusic()) music->Play();
}

void HandOverTexts(const GameManager& gm, float levelBonus, const std::string& objective) {
  const SceneObject* completed = gm.UI_Panels.completedPanel.get();
  if (LevelComplete_Panel* panel = completed ? completed->GetComponentInChildren<LevelComplete_Panel>(true) : nullptr) {
    // The cast drops the fraction, so a bonus of 150.9 is handed over as 150.
    panel->levelBonus_Fixed = static_cast<int>(levelBonus);
  } else {
    Log::Error("GameManager: completedPanel has no LevelComplete_Panel; the level bonus is not handed over");
  }
  const SceneObject* screen = gm.UI_Panels.classicObjective.get();
  // A missing objective screen is skipped without a log line, unlike the bonus panel above.
  if (Objective_panel* panel = screen ? screen->GetComponent<Objective_panel>() : nullptr) {
    panel->objectiveText = objective;
  }
}

std::vector<Ref<SceneObject>> CollectStops(SceneObject* stopsParent, const std::string& owner) {
  std::vector<Ref<SceneObject>> stops;
  if (!stopsParent || stopsParent->transform()->childCount() == 0) {
    Log::Error(owner + ": the level has no stops (stopsParent is " + (stopsParent ? "empty" : "missing") + ")");
    return stops;
  }
  for (Transform* child : stopsParent->transform()->children()) {
    // Switching every child off first means the result does not depend on which stops were left
    // active in the level data.
    child->sceneObject()->SetActive(false);
    stops.emplace_back(child->sceneObject());
  }
  // The early return above guarantees at least one child here.
  stops.front()->SetActive(true);
  return stops;
}

}  // namespace fh::level
