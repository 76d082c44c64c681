#pragma once
// The ten stunt-course levels, each its own object on the course ground: rings, hurdles,
// checkpoints, rotating platforms, stone sets, hazards and the parking finish; and the road
// crossing that only some levels keep.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Core.h"

namespace fh {
class EnableRocks;
class Ending;
}

namespace fh::content {

struct CourseLevel {
  SceneObject* root = nullptr;         // "Level<n>", inactive
  EnableRocks* rocks = nullptr;        // its stone trigger
  SceneObject* stones = nullptr;       // its stone set (inactive), null on levels without one
  Ending* ending = nullptr;            // the trigger at the bay's mouth
  SceneObject* celebration = nullptr;  // what it shows (inactive), null on levels without one
};

// Levels whose course keeps the road crossing with traffic.
inline const std::vector<int> kCrossingLevels{6, 8, 10};
// Levels with a rotating platform on the course.
bool HasRotatingPlatform(int level);
// Levels with a stone set that the stone trigger shows.
bool HasStones(int level);
// Levels with fatal ponds and a fatal barrel beside the course.
bool HasFatalZones(int level);
// Levels whose finish shows a celebration.
bool HasEnding(int level);

CourseLevel BuildCourseLevel(int level, SceneObject* canvas);
// Hands every level's stone trigger all the stone sets and its finish trigger all the
// celebrations; the stored level picks one.
void WireLevelTriggers(const std::vector<CourseLevel>& levels);
// A road across every course, with its spawner sending traffic along it, kept on kCrossingLevels.
SceneObject* BuildTrafficCrossing();
// A looping road of `points` (closed), its surface, and a spawner at its first point sending
// traffic variants firstVariant.. along it; kept only on `onlyOnLevels` when that is not empty.
SceneObject* BuildRoadLoop(const std::string& name, const std::vector<glm::vec3>& points, int firstVariant,
                          const std::vector<int>& onlyOnLevels = {});

}  // namespace fh::content
