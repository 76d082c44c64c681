#pragma once
// The route line of a level: the road graph its agents plan on, made from the level's roads
// (the route and its streets), and on each stop the object that draws the line from the stop
// to the truck. City levels have one.
#include <memory>

#include "content/levels/LevelData.h"

namespace fh {
class RoadGraph;
class SceneObject;
}  // namespace fh

namespace fh::content {

bool HasRouteLine(const LevelData& level);
// The level's road graph.
std::shared_ptr<const RoadGraph> LevelRoadGraph(const LevelData& level);
// "RouteLine" under `stop`, at its mark: a bright band lying a little above the road.
SceneObject* BuildRouteLine(SceneObject* stop);

}  // namespace fh::content
