#pragma once
// The drivable surface of a level and the ground around it: road ribbons (their texture
// carries the lane markings), the near-road strips of the terrain profile (verges, kerbs,
// pavements, cliffs and drops), and the far grid beyond. Builds the renderers in ground
// chunks ("Ground x_z") and the two static mesh colliders after them: "RoadCollider" (road
// surfaces) and "TerrainCollider" (strips and the grid near the roads).
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "content/world/ChunkedMeshes.h"
#include "content/world/FarGrid.h"
#include "content/world/RoadRows.h"
#include "content/world/TerrainProfile.h"
#include "platform/physics/TriangleMesh.h"

namespace fh {
class Transform;
}

namespace fh::content {

class TerrainBuilder {
 public:
  // Material slots of the ground chunks.
  enum Slot { kGround, kCliff, kPavement, kRoad, kSlotCount };

  TerrainBuilder(const RoadNetwork& roads, const TerrainProfile& profile, std::vector<RoadRowSet>& rows);

  // Everything: far grid, strip clipping, strips, ribbons. Pads must be on the profile first.
  void Build();
  // Renderers and colliders under parent's child "Ground" (made when missing).
  void Emit(Transform* parent, WorldStats& stats);

  // The ground (or road) height at a point, as built; for placing things.
  float GroundHeight(glm::vec2 xz) const;
  // Height of a road surface above its centre-line point.
  static float Lift(int line) { return line == 0 ? 0.05f : 0.03f; }

  const FarGrid& far() const { return far_; }

 private:
  void ClipStrips();
  void BuildStrips();
  void BuildRibbons();
  void BuildFar();
  // Column offsets of one row and side after clipping, and their heights.
  void Columns(const RoadRowSet& set, const RoadRow& row, float side, std::vector<float>& e,
               std::vector<float>& h) const;
  float StripHeight(const RoadRowSet& set, const RoadRow& row, float side, float e, float reach, bool upper) const;
  // Into m (when given) and, when collide, into the collider of its kind.
  void AddTriangle(MeshBuilder* m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int slot, bool collide,
                   const glm::vec3& outward);

  // Rows first..last of a set (indices past the end wrap round a loop) drawn as one stretch.
  struct Span {
    size_t first, last;
  };
  // How far off a stretch's straight lines the rows it skips may lie and how far one of its
  // quads may twist out of flat (metres: half of that at most in its middle), and its most row gaps.
  struct Fit {
    float tolerance, twist;
    size_t maxPairs;
  };
  static constexpr Fit kNearFit{0.02f, 0.02f, 4};  // as built, to the centimetre
  static constexpr Fit kFarFit{0.3f, 0.6f, 8};     // from a chunk's far version on
  // A far stretch and the near ones it splits into.
  struct Run {
    Span far;
    std::vector<Span> near;
  };
  std::vector<Span> Spans(const RoadRowSet& set, Span range, Fit fit) const;
  // Whether rows first..last fit one stretch: every road edge and strip point of the rows
  // between on the straight lines from first to last, each quad flat, the strips' reach the same.
  bool Straight(const RoadRowSet& set, size_t first, size_t last, Fit fit) const;
  // draw(set, run, near, far) for every run with a surface, with the builders of its chunk.
  template <typename Draw>
  void ForEachRun(const Draw& draw);
  static const RoadRow& RowAt(const RoadRowSet& set, size_t i);
  float ArcAt(const RoadRowSet& set, size_t i) const;
  // One side's strip between two rows; and the road surface between two rows.
  void StripQuads(MeshBuilder* m, const RoadRowSet& set, const RoadRow& r0, const RoadRow& r1, float side,
                  bool collide);
  void RibbonQuad(MeshBuilder* m, const RoadRowSet& set, size_t i0, size_t i1, bool collide);

  const RoadNetwork& roads_;
  const TerrainProfile& profile_;
  std::vector<RoadRowSet>& rows_;
  FarGrid far_;
  ChunkedMeshes chunks_;
  std::shared_ptr<TriangleMesh> road_, terrain_;
  std::vector<std::vector<Run>> runs_;    // per row set
  std::vector<float> e0_, h0_, e1_, h1_;  // column scratch
};

}  // namespace fh::content
