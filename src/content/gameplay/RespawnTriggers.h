#pragma once
// The respawn triggers of each stop's "ReSpawn_Triggers" group, laid out from the level's road:
// along the leg of the route that leads to the stop (from the start or the stop before), in the
// right lane, facing along the road, at most kRespawnSpacing metres of road apart. On the free
// map the hub's group covers every road, its triggers named "0", "1", ... by child index.
#include <vector>

#include "content/levels/LevelData.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

inline constexpr float kRespawnSpacing = 120.0f;  // metres of road between triggers, at most

// Poses of stop `stop`'s triggers, in driving order; none for races.
std::vector<Pose> RespawnPoses(const LevelData& level, int stop);
// The group, inactive until the drive panel arms it; world poses (the group sits at the origin).
SceneObject* BuildRespawnGroup(SceneObject* stop, const std::vector<Pose>& poses, float roadWidth);

}  // namespace fh::content
