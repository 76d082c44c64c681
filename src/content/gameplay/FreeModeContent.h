#pragma once
// Level 25's missions under its hub stop, as the drive panel looks them up:
//   "FreeModeTrigers"  the offer zones (tag "FMM"), named by mission index, in mission order
//   "FreeModeMissions" one object per mission, inactive until taken, in mission order:
//                      0 its end zone (tag "FMMC", named by the mission index),
//                      1 "Route": chevrons on the lane from the offer to the end,
//                      2 "Beacon": a glowing mast over the end zone
// The last mission is the final delivery that wins the level.
#include "content/levels/LevelData.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

void BuildFreeMode(SceneObject* hub, const LevelData& level);
// Zones BuildFreeMode places; the level's zone builder leaves them out.
bool IsFreeModeZone(const ZoneData& zone);

}  // namespace fh::content
