#pragma once
// A road centre line measured by arc length, for the world builder (ribbons, placing things
// along the road) and the autopilot (where am I, what lies ahead, how sharp is the bend).
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/levels/LevelData.h"

namespace fh::content {

// The point of a route nearest to a query point.
struct RouteHit {
  glm::vec3 point{0.0f};
  float s = 0.0f;  // arc length of `point` along the route, metres
  float distance = 0.0f;  // from the query point, metres
};

class RoutePath {
 public:
  RoutePath() = default;
  RoutePath(std::vector<glm::vec3> points, bool closed);
  explicit RoutePath(const RoutePolyline& line) : RoutePath(line.points, line.closed) {}

  // The smooth centre line through the polyline's points (centripetal Catmull-Rom), sampled
  // about every `spacing` metres.
  static RoutePath Smooth(const RoutePolyline& line, float spacing);

  float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  bool closed() const { return closed_; }
  const std::vector<glm::vec3>& points() const { return points_; }

  // s is clamped to [0, Length()] on an open route and wraps around a closed one.
  glm::vec3 PointAt(float s) const;
  glm::vec3 DirectionAt(float s) const;  // unit tangent; +Z for a degenerate route
  float YawAt(float s) const;  // degrees, as Pose::yaw

  // The first segment's point at the least distance, as a scan of every segment finds it.
  RouteHit Nearest(const glm::vec3& p) const;

  // Horizontal radius of the circle through the points `span` metres before and after s;
  // infinite on a straight.
  float TurnRadiusAt(float s, float span = 4.0f) const;
  // Rise over horizontal run between s and s + run.
  float GradeAt(float s, float run = 5.0f) const;

 private:
  size_t SegmentCount() const;
  const glm::vec3& Vertex(size_t i) const { return points_[i % points_.size()]; }
  float Wrap(float s) const;
  size_t SegmentAt(float s) const;

  // Long routes (the autopilot asks every frame) are searched through a grid of square cells
  // on the ground: cell (x, z) lists the segments whose bounding box touches it. Empty for a
  // short route, which is scanned.
  struct Grid {
    glm::vec2 origin{0.0f};  // x, z of the corner of cell (0, 0)
    float cell = 0.0f;       // metres
    int nx = 0, nz = 0;
    std::vector<uint32_t> first;     // nx * nz + 1 offsets into `segments`, row by row in z
    std::vector<uint32_t> segments;  // segment indices
  };
  void BuildGrid();
  // The cell index along one axis for a coordinate, from that axis' grid origin.
  int CellOf(float coordinate, float origin) const;
  int CellX(float x) const { return CellOf(x, grid_.origin.x); }
  int CellZ(float z) const { return CellOf(z, grid_.origin.y); }
  void Consider(size_t segment, const glm::vec3& p, RouteHit& best, size_t& bestSegment) const;
  void ConsiderCell(int x, int z, const glm::vec3& p, RouteHit& best, size_t& bestSegment) const;
  RouteHit NearestInGrid(const glm::vec3& p) const;

  std::vector<glm::vec3> points_;
  std::vector<float> cumulative_;  // arc length at each vertex; one more entry when closed
  bool closed_ = false;
  Grid grid_;
};

// Centripetal Catmull-Rom through `points`: passes through every point, no cusps or loops
// where spacing changes. Each segment is cut into as many even steps of the spline parameter
// as its chord needs to have them at most `spacing` metres apart, so samples come about every
// `spacing` metres (a little more on a bend).
std::vector<glm::vec3> SampleCatmullRom(const std::vector<glm::vec3>& points, bool closed, float spacing);

// Length of the polyline as stored (not smoothed).
float RouteLength(const RoutePolyline& line);

}  // namespace fh::content
