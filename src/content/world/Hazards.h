#pragma once
// The world props a player meets on the roads: rocks waiting on the hillside that fall as the
// truck comes near, a boom barrier at a refinery's gate, parked cars whose alarm goes off when
// bumped, and a jib crane with a chain hanging from it. Each builder makes one prop, origin on
// the ground, facing +Z; PlaceHazards puts a level's props where data/hazards.json says.
#include <glm/vec3.hpp>

#include "content/levels/HazardData.h"
#include "content/levels/LevelData.h"

namespace fh {
class SceneObject;
class Transform;
}  // namespace fh

namespace fh::content {

class RoadNetwork;
class TerrainBuilder;
class TerrainProfile;

// A rock with its rigid body (gravity off), disabled collider, rumble and RockFallingScript.
SceneObject* BuildFallingRock(const RockSpec& spec, uint32_t seed);
// A barrier at a road's centre line: the post at its right edge, the boom across the right
// lane (-X), lifting for the player; its trigger reaches `before` metres back along the road (-Z) and `after` beyond.
SceneObject* BuildBarrier(float roadWidth, float before = 30.0f, float after = 20.0f);
// A parked car of a traffic look, solid, with its alarm and flashing indicators.
SceneObject* BuildParkedCar(int variant);
// A jib crane whose jib reaches `reach` metres along +Z, a chain of `links` hanging from its tip.
SceneObject* BuildChainCrane(float reach = 4.5f, int links = 12);

// Builds the level's props under `parent` ("Hazards"); spots that land in a tunnel, on a
// junction, on a tight bend or too near a stop are skipped with a log line.
void PlaceHazards(const LevelData& level, const RoadNetwork& roads, const TerrainProfile& profile,
                  const TerrainBuilder& terrain, Transform* parent);

}  // namespace fh::content
