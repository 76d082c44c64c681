#pragma once
// Cross-sections of every road of a level, the rows the road ribbon, its verges and its
// roadside things are built on. Where a road meets one with priority (a lower index), its rows
// stop at the other road's edge ("covered"); where another road crosses a verge, that side's
// verge stops too ("mouth"). Extra rows are put exactly at those boundaries.
#include <glm/vec3.hpp>
#include <vector>

#include "content/world/RoadNetwork.h"

namespace fh::content {

struct RoadRow {
  float s = 0.0f;            // arc length, metres
  glm::vec3 center{0.0f};    // on the road surface
  glm::vec3 right{1, 0, 0};  // unit, horizontal
  float turnRadius = 1e9f;   // metres; the inner side is `innerSide`
  float innerSide = 1.0f;
  bool covered = false;            // inside a road with priority: no surface, no verges
  bool mouth[2] = {false, false};  // [0] left, [1] right: another road crosses this verge
  float reach[2] = {0.0f, 0.0f};   // verge extent beyond the edge after clipping, metres
  bool alone = false;              // no other road (nor a far leg of this one) within the verges' reach

  static int SideIndex(float side) { return side > 0 ? 1 : 0; }
};

struct RoadRowSet {
  int line = 0;
  float halfWidth = 0.0f;
  bool closed = false;
  std::vector<RoadRow> rows;
  // The row nearest arc length s (binary search).
  const RoadRow& Near(float s) const;
};

// `verge` is the distance beyond the edge at which a crossing road counts as a mouth; `reach`
// how far the verges go (rows farther than that from every other road are marked alone).
std::vector<RoadRowSet> BuildRoadRows(const RoadNetwork& roads, float verge, float reach);

}  // namespace fh::content
