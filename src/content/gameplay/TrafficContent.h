#pragma once
// The moving vehicles of a level: traffic on its waypoint chains and the computer trucks of a
// race. A traffic vehicle is a car or van model on a two-wheel physics rig with a
// WayPointFollower; its driven wheels are the front ones, which the model's front wheels follow.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "content/levels/LevelData.h"

namespace fh {
class SceneObject;
class WayPointFollower;
}  // namespace fh

namespace fh::content {

// A root object named `name` with one child per point, named "0", "1", ... in order.
SceneObject* BuildWaypointRoot(SceneObject* parent, const std::string& name, const std::vector<glm::vec3>& points);

// Traffic vehicle `variant` under `parent`, standing on waypoint `at` of `points` and facing the
// next one; inactive (its controller switches it on). Its follower drives to `at` + 1.
SceneObject* BuildTrafficCar(SceneObject* parent, int variant, const std::vector<glm::vec3>& points, size_t at);

// The level's traffic: the `trafficController` on the level object with the vehicles of the
// level's chains in `vehicles` (a new "Traffic" child when null), their chains in "WayPoints"
// (level 25's vehicles drive the scene's FreeModeWayPoint root instead), and a `TraficTrigger`
// with its vehicle for each triggered chain under "TrafficTriggers".
void BuildLevelTraffic(SceneObject* level, const LevelData& data, SceneObject* vehicles);

}  // namespace fh::content
