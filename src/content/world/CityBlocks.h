#pragma once
// Buildings along the streets: in the city a continuous frontage of blocks of flats, offices
// and shops of varied height and colour behind the pavements, taller towards the middle of the
// route; on the free map small villages of gabled houses. Buildings keep clear of roads,
// pavements, stop yards and reserved places (gates, police posts, cut-scene spots). Merged
// into ground chunks; their walls form the static "BuildingsCollider".
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "content/levels/LevelData.h"
#include "content/world/ChunkedMeshes.h"
#include "platform/physics/TriangleMesh.h"

namespace fh {
class Transform;
}

namespace fh::content {

class RoadNetwork;
class TerrainBuilder;
class TerrainProfile;
class VegetationBuilder;
struct RoadRowSet;

class CityBlocks {
 public:
  enum Slot { kFacade, kPaint, kSlotCount };

  CityBlocks(const LevelData& level, const RoadNetwork& roads, const std::vector<RoadRowSet>& rows,
             const TerrainProfile& profile, const TerrainBuilder& terrain);

  void Reserve(glm::vec2 center, float radius);
  // Places the buildings; their footprints are reserved in `vegetation`.
  void Build(VegetationBuilder& vegetation);
  void Emit(Transform* parent, WorldStats& stats);

 private:
  struct Footprint {
    glm::vec2 center;
    glm::vec2 along;  // unit, parallel to the street; (-along.y, along.x) points to the street
    glm::vec2 half;   // half frontage, half depth
  };
  bool Fits(const Footprint& f) const;
  void Mark(const Footprint& f);
  void AddBlock(const Footprint& f, float height, Color wall, uint32_t seed, bool collide);
  void AddHouse(const Footprint& f, Color wall, uint32_t seed);
  // The four walls; `collide` 1 adds the front and side walls to the collider (the back faces
  // a courtyard), 0 none.
  void Walls(const Footprint& f, float base, float top, bool facade, bool collide);

  const LevelData& level_;
  const RoadNetwork& roads_;
  const std::vector<RoadRowSet>& rows_;
  const TerrainProfile& profile_;
  const TerrainBuilder& terrain_;
  ChunkedMeshes chunks_;
  std::shared_ptr<TriangleMesh> collider_;
  std::vector<std::pair<glm::vec2, float>> reserved_;
  std::vector<uint8_t> taken_;
  glm::vec2 origin_{0.0f};
  int cols_ = 0, rowsCount_ = 0;
  glm::vec2 downtown_{0.0f};
};

}  // namespace fh::content
