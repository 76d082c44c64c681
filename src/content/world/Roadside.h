#pragma once
// Things along the roads: guard rails above the drops of mountain roads and boulders at the
// cliff foot, delineator posts in the country, street lights along city pavements, and on race
// circuits red-and-white kerbs in the bends and barriers on both sides. Merged into ground
// chunks; the rails and barriers also go into a static collider.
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
struct RoadRowSet;

class RoadsideBuilder {
 public:
  enum Slot { kPaint, kMetal, kLamp, kKerb, kSlotCount };

  RoadsideBuilder(const LevelData& level, const RoadNetwork& roads, const std::vector<RoadRowSet>& rows,
                  const TerrainProfile& profile, const TerrainBuilder& terrain);
  void Build();
  // Renderers under parent, and "RoadsideCollider" for rails and barriers.
  void Emit(Transform* parent, WorldStats& stats);

 private:
  void Rails(const RoadRowSet& set, float side, float offset, Color color, float height);
  void Boulders(const RoadRowSet& set, float side);
  void Delineators(const RoadRowSet& set);
  void StreetLights(const RoadRowSet& set);
  void Kerbs(const RoadRowSet& set);
  bool InYard(glm::vec2 xz) const;
  // Marks the ground within kLightReach of the route, for the street lights.
  void MarkRouteSurroundings();
  bool NearRoute(glm::vec2 xz) const;

  const LevelData& level_;
  const RoadNetwork& roads_;
  const std::vector<RoadRowSet>& rows_;
  const TerrainProfile& profile_;
  const TerrainBuilder& terrain_;
  ChunkedMeshes chunks_;
  std::shared_ptr<TriangleMesh> collider_;
  std::vector<uint8_t> nearRoute_;
  glm::vec2 nearOrigin_{0.0f};
  int nearCols_ = 0, nearRows_ = 0;
};

}  // namespace fh::content
