#pragma once
// The world of one level, built from its data file: roads with their markings and colliders,
// the terrain of its mode, vegetation, roadside furniture, city blocks, race dressing and a
// building at every stop, with the sky and the sun. Deterministic from the level data (its
// index seeds every random choice).
//
// Layout under the root "World" (children in this order):
//   "Sun"          the directional light (RenderSettings::sun is set to it); see WorldOptions
//   "Ground"       terrain and road renderers in ground chunks ("Ground x_z"), then
//                  "RoadCollider" (static MeshCollider of every road surface) and
//                  "TerrainCollider" (static MeshCollider of the ground near the roads)
//   "Vegetation"   tree and bush chunks (the four treeMat materials)
//   "Roadside"     guard rails, street lights, kerbs, barriers; "RoadsideCollider"
//   "Buildings"    city blocks and village houses, with "BuildingsCollider"
//   "Stops"        one child per stop, "Stop <i> <tag>", holding its building (refinery,
//                  fuel station, document office, pickup depot, finish gantry, grandstands)
//   "Zones"        buildings of zones ("Zone <tag> [<name>] <model>") and tunnels
#include "content/levels/LevelData.h"
#include "content/world/ChunkedMeshes.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

// What a build includes besides the world itself.
struct WorldOptions {
  bool sun = true;   // the "Sun" child (else the root's first child is "Ground")
  bool look = true;  // sky, fog, ambient light and sun colour set in RenderSettings
};

SceneObject* BuildLevelWorld(const LevelData& data);
// As above; also reports what was built.
SceneObject* BuildLevelWorld(const LevelData& data, WorldStats& stats, const WorldOptions& options = {});

// The texture set a level shows when its data leaves it open (-1): summer.
int DefaultTextureSet(const LevelData& data);

}  // namespace fh::content
