#pragma once
// The roads of one level as smooth centre lines, with a spatial index for "which road is near
// this point, how far, on which side". Line 0 is the route; the streets follow in file order.
// A lower index has priority where roads meet: its surface runs through the junction.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "content/levels/LevelData.h"

namespace fh::content {

struct RoadLine {
  std::string name;
  float width = 0.0f;  // metres, edge to edge
  bool closed = false;
  std::vector<glm::vec3> points;  // smoothed centre line on the road surface
  std::vector<float> arc;         // arc length at each point; one more entry when closed
  float length() const { return arc.empty() ? 0.0f : arc.back(); }
  int segmentCount() const { return static_cast<int>(arc.size()) - 1; }
  const glm::vec3& Vertex(int i) const { return points[static_cast<size_t>(i) % points.size()]; }
  // Arc distance between two positions along the line (the short way round a closed line).
  float ArcGap(float a, float b) const;
};

// The nearest point of a road to a query point, measured across the ground (x and z).
struct RoadHit {
  int line = -1;           // -1: nothing within the search radius
  float distance = 0.0f;   // metres from the centre line
  float s = 0.0f;          // arc length along the line
  float side = 1.0f;       // +1 right of the driving direction, -1 left
  glm::vec3 point{0.0f};   // on the centre line
  bool beyondEnd = false;  // the nearest point is an open line's first or last point
  explicit operator bool() const { return line >= 0; }
};

class RoadNetwork {
 public:
  explicit RoadNetwork(const LevelData& level);

  const std::vector<RoadLine>& lines() const { return lines_; }
  const RoadLine& line(int i) const { return lines_[static_cast<size_t>(i)]; }
  int count() const { return static_cast<int>(lines_.size()); }
  // Ground box of every road, metres.
  glm::vec2 boundsMin() const { return min_; }
  glm::vec2 boundsMax() const { return max_; }

  // The nearest road point within `radius`.
  RoadHit Nearest(glm::vec2 xz, float radius) const;
  // As Nearest, but the part of `line` within `arcGap` metres of arc length `s` does not count
  // (so a point beside a road finds the other roads, or the same road's far legs).
  RoadHit NearestOther(glm::vec2 xz, float radius, int line, float s, float arcGap) const;
  // True when xz lies on the surface (half width + margin) of a road with index below
  // `beforeLine` (every road when beforeLine is count()), `excludeLine` aside. With
  // `sidesOnly`, the ground beyond an open road's ends does not count.
  bool OnRoad(glm::vec2 xz, float margin, int beforeLine, int excludeLine = -1, bool sidesOnly = false) const;
  // True when a road's surface (half width + margin) is within `radius` of xz.
  bool NearRoad(glm::vec2 xz, float margin) const;

 private:
  struct Segment {
    int line;
    int index;  // segment index along the line
  };
  void Index();
  template <class Visit>
  void ForSegmentsNear(glm::vec2 xz, float radius, Visit&& visit) const;
  RoadHit Measure(const Segment& seg, glm::vec2 xz) const;

  std::vector<RoadLine> lines_;
  std::vector<std::vector<Segment>> cells_;
  glm::vec2 min_{0.0f}, max_{0.0f};
  glm::vec2 origin_{0.0f};
  int cols_ = 0, rows_ = 0;
  float maxHalfWidth_ = 0.0f;
  mutable std::vector<uint32_t> visitMark_;
  mutable uint32_t visitStamp_ = 0;
  std::vector<uint32_t> segmentBase_;  // first global segment id of each line
};

// Smoothing step of road centre lines, metres.
inline constexpr float kRoadSampleSpacing = 8.0f;

}  // namespace fh::content
