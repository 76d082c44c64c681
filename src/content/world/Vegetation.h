#pragma once
// Trees and bushes: the four low-poly kinds (pine, oak, big bush, small bush) and their
// scattering off the roads of a level, in forest patches that thin out away from the road.
// Drawn with the four vegetation materials (`treeMat`), so a texture set recolours them all;
// trunks take a bark tint in the same material.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "content/levels/LevelData.h"
#include "content/world/ChunkedMeshes.h"
#include "content/world/FoliageTextures.h"

namespace fh {
class SceneObject;
class Transform;
}  // namespace fh

namespace fh::content {

class RoadNetwork;
class TerrainBuilder;
class TerrainProfile;
struct RoadRowSet;

// Adds one plant standing at base (its foot, metres), turned by yaw degrees, into the builder
// slot of its kind (slot = FoliageKind). Heights: pine about 7 m, oak 6 m, bushes 2 and 1 m,
// times scale. `distant` adds the simpler shape drawn from far off instead.
void AddPlant(MeshBuilder& builder, FoliageKind kind, glm::vec3 base, float yaw, float scale, uint32_t seed,
              bool distant = false);

// A single plant as its own object (the cut-scenes' falling tree), its foot at the origin.
SceneObject* BuildPlant(FoliageKind kind, float scale = 1.0f, uint32_t seed = 1);

class VegetationBuilder {
 public:
  VegetationBuilder(const LevelData& level, const RoadNetwork& roads, const std::vector<RoadRowSet>& rows,
                    const TerrainProfile& profile, const TerrainBuilder& terrain);

  // Keeps plants out of a circle (buildings, zones, props).
  void Reserve(glm::vec2 center, float radius);
  void Scatter();
  void Emit(Transform* parent, WorldStats& stats);

 private:
  struct Mix {
    float pine, oak, bigBush;  // shares; small bushes take the rest
  };
  bool Free(glm::vec2 xz) const;
  // A candidate spot e metres beyond a road edge; `across` points away from the road.
  void Try(glm::vec2 xz, glm::vec2 across, float e, float chance);
  FoliageKind Pick(float r) const;

  const LevelData& level_;
  const RoadNetwork& roads_;
  const std::vector<RoadRowSet>& rows_;
  const TerrainProfile& profile_;
  const TerrainBuilder& terrain_;
  ChunkedMeshes chunks_;
  std::vector<std::pair<glm::vec2, float>> reserved_;
  std::vector<uint8_t> taken_;  // occupancy of 4 m cells, so overlapping roads do not double up
  glm::vec2 origin_{0.0f};
  int cols_ = 0, rows_count_ = 0;
  Mix mix_{0.5f, 0.2f, 0.15f};
  uint32_t seed_;
};

}  // namespace fh::content
