#pragma once
// A road centre line measured by arc length, for the world builder (ribbons, placing things
// along the road) and the autopilot (where am I, what lies ahead, how sharp is the bend).
#include <cstddef>
#include <vector>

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

  std::vector<glm::vec3> points_;
  std::vector<float> cumulative_;  // arc length at each vertex; one more entry when closed
  bool closed_ = false;
};

// Centripetal Catmull-Rom through `points`: passes through every point, no cusps or loops
// where spacing changes. Each segment is cut into as many even steps of the spline parameter
// as its chord needs to have them at most `spacing` metres apart, so samples come about every
// `spacing` metres (a little more on a bend).
std::vector<glm::vec3> SampleCatmullRom(const std::vector<glm::vec3>& points, bool closed, float spacing);

// Length of the polyline as stored (not smoothed).
float RouteLength(const RoutePolyline& line);

}  // namespace fh::content
