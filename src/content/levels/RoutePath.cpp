/*
 * Turns a list of centre-line points into a path that can be queried by distance travelled or by
 * position. The constructor adds up segment lengths into a running table and, for long routes,
 * sorts the segments into a ground grid. Distance queries wrap or clamp s, find its segment in the
 * table by binary search and interpolate, and heading, bend and slope are built on those. Position
 * queries project the point onto segments, scanning all of them or walking the grid outwards.
 * Table and grid are made once from the points and never updated, so a changed line needs a new
 * path.
 */
#include "content/levels/RoutePath.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace fh::content {
namespace {

// Shared by tests on lengths, on a squared length in Consider and on a cross product in
// TurnRadiusAt, so changing it shifts each of them by a different amount.
constexpr float kEpsilon = 1e-6f;
constexpr size_t kGridMinSegments = 64;  // shorter routes are scanned
constexpr int kGridMaxCellsPerAxis = 256;
constexpr float kGridMinCell = 4.0f;     // metres
constexpr float kGridSlack = 1e-3f;      // metres: rounding at cell borders

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// Barry and Goldman's pyramid form of the Catmull-Rom segment p1..p2 at knot time t.
glm::vec3 CatmullRomPoint(const glm::vec3 (&p)[4], const float (&knot)[4], float t) {
  // The weight is deliberately not clamped: for t between knot[1] and knot[2], a1 runs on past
  // p[1] and a3 starts before p[2]. Equal knots would divide by zero, so the caller keeps them
  // apart.
  auto lerp = [t](const glm::vec3& a, const glm::vec3& b, float ta, float tb) {
    return a + (b - a) * ((t - ta) / (tb - ta));
  };
  const glm::vec3 a1 = lerp(p[0], p[1], knot[0], knot[1]);
  const glm::vec3 a2 = lerp(p[1], p[2], knot[1], knot[2]);
  const glm::vec3 a3 = lerp(p[2], p[3], knot[2], knot[3]);
  const glm::vec3 b1 = lerp(a1, a2, knot[0], knot[2]);
  const glm::vec3 b2 = lerp(a2, a3, knot[1], knot[3]);
  return lerp(b1, b2, knot[1], knot[2]);
}

}  // namespace

std::vector<glm::vec3> SampleCatmullRom(const std::vector<glm::vec3>& points, bool closed, float spacing) {
  assert(spacing > 0.0f && "SampleCatmullRom needs a positive spacing");
  const size_t n = points.size();
  if (n < 2) return points;
  // Beyond the ends of an open line the curve continues the first and last segments.
  auto at = [&](long i) -> glm::vec3 {
    // The remainder of a negative number is negative in C++, hence the added n: with 5 points, -1
    // gives 4 and 6 gives 1.
    if (closed) return points[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % n)];
    if (i < 0) return 2.0f * points[0] - points[1];
    if (i >= static_cast<long>(n)) return 2.0f * points[n - 1] - points[n - 2];
    return points[static_cast<size_t>(i)];
  };
  std::vector<glm::vec3> out;
  const long segments = static_cast<long>(closed ? n : n - 1);
  for (long i = 0; i < segments; ++i) {
    const glm::vec3 p[4] = {at(i - 1), at(i), at(i + 1), at(i + 2)};
    float knot[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int k = 1; k < 4; ++k) {
      // The square root of the chord is what makes the spline centripetal. The floor keeps knots
      // distinct when two points coincide.
      knot[k] = knot[k - 1] + std::max(std::sqrt(glm::distance(p[k - 1], p[k])), 1e-4f);  // centripetal
    }
    // A chord of 10 m at 4 m spacing gives 3 steps. Coinciding points still give one, so no
    // control point is dropped.
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(p[1], p[2]) / spacing)));
    for (int j = 0; j < steps; ++j) {
      const float t = knot[1] + (knot[2] - knot[1]) * static_cast<float>(j) / static_cast<float>(steps);
      // The control point is copied, not computed, so it survives without rounding. The segment's
      // end is left to the next segment, which starts with it.
      out.push_back(j == 0 ? p[1] : CatmullRomPoint(p, knot, t));
    }
  }
  // A closed line must not repeat its first point here, because RoutePath adds the joining segment
  // itself.
  if (!closed) out.push_back(points.back());
  return out;
}

float RouteLength(const RoutePolyline& line) { return RoutePath(line).Length(); }

// A single point leaves a table holding just 0 and no segments. A closed path of two points 10 m
// apart counts the way there and back, 20 m.
RoutePath::RoutePath(std::vector<glm::vec3> points, bool closed) : points_(std::move(points)), closed_(closed) {
  if (points_.empty()) return;
  cumulative_.reserve(points_.size() + 1);
  cumulative_.push_back(0.0f);
  for (size_t i = 0; i < SegmentCount(); ++i) {
    cumulative_.push_back(cumulative_.back() + glm::distance(Vertex(i), Vertex(i + 1)));
  }
  BuildGrid();
}

// About one cell per segment over the route's bounding box.
void RoutePath::BuildGrid() {
  const size_t n = SegmentCount();
  // The grid stays empty here, which is how Nearest knows to scan.
  if (n < kGridMinSegments) return;
  glm::vec2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
  for (const glm::vec3& v : points_) {
    lo = glm::min(lo, glm::vec2(v.x, v.z));
    hi = glm::max(hi, glm::vec2(v.x, v.z));
  }
  const glm::vec2 size = hi - lo;
  grid_.origin = lo;
  // For 400 segments over 1000 by 400 m the first term gives 31.6 m, so 32 by 13 cells. A straight
  // road along an axis has no area, and the other two terms then keep the cell from shrinking to
  // nothing.
  grid_.cell = std::max({std::sqrt(size.x * size.y / static_cast<float>(n)),
                         std::max(size.x, size.y) / kGridMaxCellsPerAxis, kGridMinCell});
  grid_.nx = static_cast<int>(size.x / grid_.cell) + 1;
  grid_.nz = static_cast<int>(size.y / grid_.cell) + 1;
  const auto forEachCell = [this](size_t i, auto&& fn) {
    const glm::vec3& a = Vertex(i);
    const glm::vec3& b = Vertex(i + 1);
    const int x0 = std::clamp(CellX(std::min(a.x, b.x)), 0, grid_.nx - 1);
    const int x1 = std::clamp(CellX(std::max(a.x, b.x)), 0, grid_.nx - 1);
    const int z0 = std::clamp(CellZ(std::min(a.z, b.z)), 0, grid_.nz - 1);
    const int z1 = std::clamp(CellZ(std::max(a.z, b.z)), 0, grid_.nz - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) fn(static_cast<size_t>(z) * grid_.nx + x);
  };
  // Counting comes first: each cell's count goes one slot further on, so the running sum turns it
  // into start offsets. Counts of 2, 0 and 3 become 0, 2, 2, 5.
  grid_.first.assign(static_cast<size_t>(grid_.nx) * grid_.nz + 1, 0);
  for (size_t i = 0; i < n; ++i) forEachCell(i, [this](size_t c) { ++grid_.first[c + 1]; });
  for (size_t c = 1; c < grid_.first.size(); ++c) grid_.first[c] += grid_.first[c - 1];
  grid_.segments.resize(grid_.first.back());
  // A separate write position per cell, because the offsets in `first` must stay intact for
  // lookups.
  std::vector<uint32_t> fill(grid_.first.begin(), grid_.first.end() - 1);
  for (size_t i = 0; i < n; ++i)
    forEachCell(i, [&](size_t c) { grid_.segments[fill[c]++] = static_cast<uint32_t>(i); });
}

int RoutePath::CellOf(float coordinate, float origin) const {
  // Clamped before the cast, since converting a float outside int's range is undefined. The limit
  // also leaves room for the ring arithmetic in NearestInGrid.
  const float f = std::floor((coordinate - origin) / grid_.cell);
  return std::isnan(f) ? 0 : static_cast<int>(std::clamp(f, -1e6f, 1e6f));
}

RoutePath RoutePath::Smooth(const RoutePolyline& line, float spacing) {
  return RoutePath(SampleCatmullRom(line.points, line.closed, spacing), line.closed);
}

size_t RoutePath::SegmentCount() const {
  if (points_.size() < 2) return 0;
  return closed_ ? points_.size() : points_.size() - 1;
}

float RoutePath::Wrap(float s) const {
  const float length = Length();
  if (length <= kEpsilon) return 0.0f;
  if (!closed_) return std::clamp(s, 0.0f, length);
  // fmod keeps the sign of s: on a 100 m loop 250 becomes 50, and -10 stays -10 until the length
  // is added, giving 90.
  s = std::fmod(s, length);
  return s < 0.0f ? s + length : s;
}

// Needs at least one segment. With vertices at 0, 10 and 25 m, s = 10 belongs to the second
// segment, and s = 25 is capped to it as well.
size_t RoutePath::SegmentAt(float s) const {
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
  const size_t i = it == cumulative_.begin() ? 0 : static_cast<size_t>(it - cumulative_.begin()) - 1;
  return std::min(i, SegmentCount() - 1);
}

glm::vec3 RoutePath::PointAt(float s) const {
  if (points_.empty()) return glm::vec3(0.0f);
  if (SegmentCount() == 0) return points_[0];
  s = Wrap(s);
  const size_t i = SegmentAt(s);
  const float length = cumulative_[i + 1] - cumulative_[i];
  const float f = length > kEpsilon ? (s - cumulative_[i]) / length : 0.0f;
  return Vertex(i) + (Vertex(i + 1) - Vertex(i)) * f;
}

glm::vec3 RoutePath::DirectionAt(float s) const {
  if (SegmentCount() == 0) return glm::vec3(0.0f, 0.0f, 1.0f);
  const size_t i = SegmentAt(Wrap(s));
  glm::vec3 d = Vertex(i + 1) - Vertex(i);
  // A repeated vertex at the end of an open route leaves a segment without direction, so the chord
  // across the metre around s stands in.
  if (glm::length(d) <= kEpsilon) d = PointAt(s + 0.5f) - PointAt(s - 0.5f);
  return glm::length(d) > kEpsilon ? glm::normalize(d) : glm::vec3(0.0f, 0.0f, 1.0f);
}

float RoutePath::YawAt(float s) const {
  const glm::vec3 d = DirectionAt(s);
  return glm::degrees(std::atan2(d.x, d.z));
}

RouteHit RoutePath::Nearest(const glm::vec3& p) const {
  RouteHit best;
  best.distance = std::numeric_limits<float>::infinity();
  // An empty route reports an infinite distance, which callers can test for.
  if (points_.empty()) return best;
  if (SegmentCount() == 0) return {points_[0], 0.0f, glm::distance(p, points_[0])};
  if (!grid_.first.empty()) return NearestInGrid(p);
  size_t bestSegment = std::numeric_limits<size_t>::max();
  for (size_t i = 0; i < SegmentCount(); ++i) Consider(i, p, best, bestSegment);
  return best;
}

// Ties go to the lower segment, so the grid's answer is the scan's whatever the visiting order.
void RoutePath::Consider(size_t i, const glm::vec3& p, RouteHit& best, size_t& bestSegment) const {
  const glm::vec3 a = Vertex(i);
  const glm::vec3 ab = Vertex(i + 1) - a;
  const float len2 = glm::dot(ab, ab);
  const float f = len2 > kEpsilon ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  const glm::vec3 q = a + ab * f;
  const float d = glm::distance(p, q);
  if (d < best.distance || (d == best.distance && i < bestSegment)) {
    best = {q, cumulative_[i] + f * (cumulative_[i + 1] - cumulative_[i]), d};
    bestSegment = i;
  }
}

void RoutePath::ConsiderCell(int x, int z, const glm::vec3& p, RouteHit& best, size_t& bestSegment) const {
  // NearestInGrid limits just one coordinate of each cell it asks for, so the other may lie
  // outside the grid.
  if (x < 0 || x >= grid_.nx || z < 0 || z >= grid_.nz) return;
  const size_t c = static_cast<size_t>(z) * grid_.nx + x;
  for (uint32_t k = grid_.first[c]; k < grid_.first[c + 1]; ++k) Consider(grid_.segments[k], p, best, bestSegment);
}

// Rings of cells around the query's cell, outwards, until the next ring is farther away on the
// ground than the best point so far (a distance in 3D is never shorter than on the ground).
RouteHit RoutePath::NearestInGrid(const glm::vec3& p) const {
  RouteHit best;
  best.distance = std::numeric_limits<float>::infinity();
  size_t bestSegment = std::numeric_limits<size_t>::max();
  const int cx = CellX(p.x), cz = CellZ(p.z);
  const int maxX = grid_.nx - 1, maxZ = grid_.nz - 1;
  // Skips rings that miss the grid altogether. With 10 columns and a query at column -3, the
  // search starts at ring 3 and may run to ring 12.
  const int firstRing = std::max({0, -cx, cx - maxX, -cz, cz - maxZ});
  const int lastRing = std::max({cx, maxX - cx, cz, maxZ - cz});
  for (int r = firstRing; r <= lastRing; ++r) {
    if (r == 0) {
      ConsiderCell(cx, cz, p, best, bestSegment);
    } else {
      for (int x = std::max(cx - r, 0); x <= std::min(cx + r, maxX); ++x) {
        ConsiderCell(x, cz - r, p, best, bestSegment);
        ConsiderCell(x, cz + r, p, best, bestSegment);
      }
      // The corners belong to the rows above, so the columns leave them out.
      for (int z = std::max(cz - r + 1, 0); z <= std::min(cz + r - 1, maxZ); ++z) {
        ConsiderCell(cx - r, z, p, best, bestSegment);
        ConsiderCell(cx + r, z, p, best, bestSegment);
      }
    }
    // The query may sit at its cell's border, so ring r + 1 is guaranteed to be r cells away, no
    // more. With 20 m cells, a hit at 12 m ends the search after ring 1 but not after ring 0.
    if (best.distance < static_cast<float>(r) * grid_.cell - kGridSlack) break;
  }
  return best;
}

float RoutePath::TurnRadiusAt(float s, float span) const {
  const glm::vec3 a = PointAt(s - span);
  const glm::vec3 b = PointAt(s);
  const glm::vec3 c = PointAt(s + span);
  const float cross = std::abs((b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x));
  if (cross < kEpsilon) return std::numeric_limits<float>::infinity();
  // The product of the sides over four times the area, where cross is twice the area. Points (-10,
  // 0), (0, 10), (10, 0) give 4000 / 400 = 10 m. At the ends of an open route two points coincide,
  // so the test above reports a straight.
  return HorizontalDistance(a, b) * HorizontalDistance(b, c) * HorizontalDistance(c, a) / (2.0f * cross);
}

float RoutePath::GradeAt(float s, float run) const {
  const glm::vec3 a = PointAt(s);
  const glm::vec3 b = PointAt(s + run);
  const float h = HorizontalDistance(a, b);
  // Divides by the distance really covered, so a run cut short by the end of an open route still
  // gives the right slope. At the very end it is 0.
  return h > kEpsilon ? (b.y - a.y) / h : 0.0f;
}

}  // namespace fh::content
