#pragma once
// The set-up steps the level data components (LevelManager, MissionManager) share: they run on
// the first frame after the level object has been activated and hand the level's data to the
// level controller and the panels.
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace fh {
class GameManager;
}

namespace fh::level {

void PlayBackgroundMusic();
// The level-complete panel's fixed bonus (truncated) and the objective screen's text.
void HandOverTexts(const GameManager& gm, float levelBonus, const std::string& objective);
// The children of stopsParent, in order, each made inactive, then stop 0 active. Null or empty
// parent: no stops (logged).
std::vector<Ref<SceneObject>> CollectStops(SceneObject* stopsParent, const std::string& owner);

}  // namespace fh::level
