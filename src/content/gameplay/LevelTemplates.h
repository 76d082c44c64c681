#pragma once
// The thirty level templates of GameManager.LevelAddress, made from data/levels/levelNN.json.
// A level object carries `LevelManager` and, in this child order:
//   0 "World"  the level's terrain, roads and buildings
//   1 "Stop"   the stops " (0)", " (1)", ...: trigger zones tagged by kind, each holding the
//              zones that live while it is current and its "ReSpawn_Triggers"
//   2 "Zones"  the zones of the whole level (tunnels, rain, wrong way, ...)
//   3          the city section "City" with the gate and police (17..24), else "Traffic"
// then "CutScene" (with the `Cut` marker on the level), "Worker" and "TankerPickup" where the
// level has them. Levels 2 and 5 keep their sharp-turn post at "Stop/ (2)/City".
//
// A level whose data does not load is built as an empty, inactive object without LevelManager;
// the loader has logged which file and field are wrong.
#include <vector>

#include "content/levels/LevelData.h"
#include "platform/core/Template.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

SceneObject* BuildLevel(int index);
// The level object for loaded data (returned inactive).
SceneObject* BuildLevel(const LevelData& level);
std::vector<Template> LevelTemplates();

}  // namespace fh::content
