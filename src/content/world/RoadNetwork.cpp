/*
 * Turns a level's route and streets into sampled centre lines and answers ground queries about
 * them: the closest road point, its side and arc length, and whether a point lies on a road
 * surface. The constructor builds the lines, then Index() files their segments in a grid of square
 * cells, so the lines must not change afterwards. Queries gather candidates through
 * ForSegmentsNear and project the point onto each with Measure. They are const yet write shared
 * visit marks, so two must not run at once on one network.
 */
#include "content/world/RoadNetwork.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "content/levels/RoutePath.h"

namespace fh::content {
namespace {

constexpr float kCell = 12.0f;               // metres per index cell
constexpr float kCityStreetSpacing = 20.0f;  // city streets are straight
constexpr float kRouteRunOut = 70.0f;        // metres of mountain road before the start and after the end

// Arc length is summed in 3D, so on a slope it grows faster than ground distance. A line with
// fewer than two points gets the single arc entry 0 and so no segments.
RoadLine MakeLine(const RoutePolyline& polyline, float spacing) {
  RoadLine line;
  line.name = polyline.name;
  line.width = polyline.width;
  line.closed = polyline.closed && polyline.points.size() > 2;
  line.points = SampleCatmullRom(polyline.points, line.closed, spacing);
  // A closed polyline may repeat its first point at the end.
  if (line.closed && line.points.size() > 2 && glm::distance(line.points.front(), line.points.back()) < 0.01f)
    line.points.pop_back();
  line.arc.push_back(0.0f);
  const size_t n = line.points.size();
  // A closed line has an extra segment from its last point back to its first. A square with 10 m
  // sides and four points gives arc 0, 10, 20, 30, 40, so length() is the full lap.
  const size_t segments = n < 2 ? 0 : (line.closed ? n : n - 1);
  for (size_t i = 0; i < segments; ++i)
    line.arc.push_back(line.arc.back() + glm::distance(line.points[i], line.points[(i + 1) % n]));
  return line;
}

// The y of these ground vectors holds world z.
glm::vec2 XZ(const glm::vec3& p) { return {p.x, p.z}; }

}  // namespace

float RoadLine::ArcGap(float a, float b) const {
  const float d = std::abs(a - b);
  return closed ? std::min(d, length() - d) : d;
}

// A mountain road does not start or end in the void: it comes from behind the start and goes
// on past the last stop for a while, straight on.
RoutePolyline Extended(const RoutePolyline& route, float metres) {
  RoutePolyline out = route;
  if (route.closed || route.points.size() < 2) return out;
  auto away = [&](const glm::vec3& end, const glm::vec3& inner) {
    glm::vec3 d = end - inner;
    // Dropping the height keeps the added stretch level and exactly `metres` long on the ground.
    d.y = 0.0f;
    const float len = glm::length(d);
    return len > 1e-3f ? end + d / len * metres : end;
  };
  out.points.insert(out.points.begin(), away(route.points[0], route.points[1]));
  out.points.push_back(away(route.points.back(), route.points[route.points.size() - 2]));
  return out;
}

RoadNetwork::RoadNetwork(const LevelData& level) {
  lines_.push_back(MakeLine(level.mode == LevelMode::Mountain ? Extended(level.route, kRouteRunOut) : level.route,
                            kRoadSampleSpacing));
  for (const RoutePolyline& street : level.streets) {
    lines_.push_back(MakeLine(street, level.mode == LevelMode::City ? kCityStreetSpacing : kRoadSampleSpacing));
  }
  lines_.erase(std::remove_if(lines_.begin() + 1, lines_.end(), [](const RoadLine& l) { return l.points.size() < 2; }),
               lines_.end());
  Index();
}

void RoadNetwork::Index() {
  min_ = glm::vec2(std::numeric_limits<float>::max());
  max_ = glm::vec2(std::numeric_limits<float>::lowest());
  for (const RoadLine& l : lines_) {
    maxHalfWidth_ = std::max(maxHalfWidth_, l.width * 0.5f);
    for (const glm::vec3& p : l.points) {
      min_ = glm::min(min_, XZ(p));
      max_ = glm::max(max_, XZ(p));
    }
  }
  // Without any points the bounds are still inverted; zero gives the grid a finite size.
  if (min_.x > max_.x) min_ = max_ = glm::vec2(0.0f);
  origin_ = min_ - glm::vec2(kCell);
  // For roads spanning 30 m, 42 / 12 truncates to 3, and the 5 columns cover 60 m with a border on
  // both sides.
  cols_ = static_cast<int>((max_.x - origin_.x) / kCell) + 2;
  rows_ = static_cast<int>((max_.y - origin_.y) / kCell) + 2;
  cells_.assign(static_cast<size_t>(cols_ * rows_), {});
  uint32_t total = 0;
  for (int li = 0; li < count(); ++li) {
    const RoadLine& l = lines_[static_cast<size_t>(li)];
    segmentBase_.push_back(total);
    for (int i = 0; i < l.segmentCount(); ++i) {
      const glm::vec2 a = XZ(l.Vertex(i)), b = XZ(l.Vertex(i + 1));
      const glm::vec2 lo = glm::min(a, b) - origin_, hi = glm::max(a, b) - origin_;
      // Every cell touched by the segment's bounding box gets it, so a diagonal adds some needless
      // candidates but is never missed.
      const int x0 = std::max(0, static_cast<int>(lo.x / kCell)),
                x1 = std::min(cols_ - 1, static_cast<int>(hi.x / kCell));
      const int z0 = std::max(0, static_cast<int>(lo.y / kCell)),
                z1 = std::min(rows_ - 1, static_cast<int>(hi.y / kCell));
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) cells_[static_cast<size_t>(z * cols_ + x)].push_back({li, i});
      ++total;
    }
  }
  visitMark_.assign(total, 0);
}

// Calls visit once per segment filed in the cells under the search square. Some lie beyond radius,
// so the visitor must check distance itself. It must not start another search, which would change
// the stamp mid-walk.
template <class Visit>
void RoadNetwork::ForSegmentsNear(glm::vec2 xz, float radius, Visit&& visit) const {
  const glm::vec2 lo = xz - glm::vec2(radius) - origin_, hi = xz + glm::vec2(radius) - origin_;
  // Floor keeps a square wholly before the grid negative, so the range comes out empty; a plain
  // cast would round -0.5 up to cell 0.
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x / kCell)));
  const int x1 = std::min(cols_ - 1, static_cast<int>(std::floor(hi.x / kCell)));
  const int z0 = std::max(0, static_cast<int>(std::floor(lo.y / kCell)));
  const int z1 = std::min(rows_ - 1, static_cast<int>(std::floor(hi.y / kCell)));
  if (x0 > x1 || z0 > z1) return;
  // When the counter wraps to 0, old marks could match new stamps, so all are cleared.
  if (++visitStamp_ == 0) {
    std::fill(visitMark_.begin(), visitMark_.end(), 0);
    visitStamp_ = 1;
  }
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x)
      for (const Segment& seg : cells_[static_cast<size_t>(z * cols_ + x)]) {
        const uint32_t id = segmentBase_[static_cast<size_t>(seg.line)] + static_cast<uint32_t>(seg.index);
        if (visitMark_[id] == visitStamp_) continue;
        visitMark_[id] = visitStamp_;
        visit(seg);
      }
}

RoadHit RoadNetwork::Measure(const Segment& seg, glm::vec2 xz) const {
  const RoadLine& l = lines_[static_cast<size_t>(seg.line)];
  const glm::vec3& a3 = l.Vertex(seg.index);
  const glm::vec3& b3 = l.Vertex(seg.index + 1);
  const glm::vec2 a = XZ(a3), d = XZ(b3) - a;
  const float len2 = glm::dot(d, d);
  // For a segment from (0, 0) to (0, 10) and the point (3, 4), t is 40 / 100 = 0.4, the distance 3
  // and the side +1. A segment of almost no length uses its start.
  const float t = len2 > 1e-9f ? std::clamp(glm::dot(xz - a, d) / len2, 0.0f, 1.0f) : 0.0f;
  RoadHit hit;
  hit.line = seg.line;
  hit.point = a3 + (b3 - a3) * t;
  const glm::vec2 off = xz - XZ(hit.point);
  hit.distance = glm::length(off);
  hit.side = off.x * d.y - off.y * d.x >= 0.0f ? 1.0f : -1.0f;  // right of travel is (dz, -dx)
  const size_t i = static_cast<size_t>(seg.index);
  hit.s = l.arc[i] + (l.arc[i + 1] - l.arc[i]) * t;
  // By place, so a last segment of next to no length still counts as the end.
  constexpr float kAtEnd = 0.05f;  // metres
  hit.beyondEnd = !l.closed && (glm::distance(XZ(hit.point), XZ(l.points.front())) < kAtEnd ||
                                glm::distance(XZ(hit.point), XZ(l.points.back())) < kAtEnd);
  return hit;
}

RoadHit RoadNetwork::Nearest(glm::vec2 xz, float radius) const {
  // Most queries are close to a road: look in the nearest cells first. Anything nearer than
  // the first radius lies inside the first search box, so a hit there is the answer.
  constexpr float kFirst = 14.0f;
  // The inner call has radius equal to kFirst, so it recurses only once.
  if (radius > kFirst) {
    const RoadHit near = Nearest(xz, kFirst);
    if (near) return near;
  }
  RoadHit best;
  float bestDistance = radius;
  ForSegmentsNear(xz, radius, [&](const Segment& seg) {
    const RoadHit h = Measure(seg, xz);
    if (h.distance <= bestDistance) {
      bestDistance = h.distance;
      best = h;
    }
  });
  return best;
}

RoadHit RoadNetwork::NearestOther(glm::vec2 xz, float radius, int line, float s, float arcGap) const {
  RoadHit best;
  float bestDistance = radius;
  ForSegmentsNear(xz, radius, [&](const Segment& seg) {
    const RoadHit h = Measure(seg, xz);
    if (h.distance > bestDistance) return;
    // Each segment is judged by its closest point: with s = 50 and arcGap = 30 on an open line,
    // hits between 20 and 80 are skipped.
    if (seg.line == line && lines_[static_cast<size_t>(line)].ArcGap(h.s, s) < arcGap) return;
    bestDistance = h.distance;
    best = h;
  });
  return best;
}

bool RoadNetwork::OnRoad(glm::vec2 xz, float margin, int beforeLine, int excludeLine, bool sidesOnly) const {
  if (!sidesOnly) {
    bool on = false;
    // The widest road sets the search radius so none is missed; each line is then tested against
    // its own width.
    ForSegmentsNear(xz, maxHalfWidth_ + margin, [&](const Segment& seg) {
      if (on || seg.line >= beforeLine || seg.line == excludeLine) return;
      if (Measure(seg, xz).distance < lines_[static_cast<size_t>(seg.line)].width * 0.5f + margin) on = true;
    });
    return on;
  }
  // The nearest point of each line near xz decides for that line (an inner joint of a line
  // must not pass for its end, nor the other way round).
  struct Best {
    int line;
    RoadHit hit;
  };
  Best best[8];
  int count = 0;
  bool overflow = false;
  ForSegmentsNear(xz, maxHalfWidth_ + margin, [&](const Segment& seg) {
    if (seg.line >= beforeLine || seg.line == excludeLine) return;
    const RoadHit h = Measure(seg, xz);
    if (h.distance >= lines_[static_cast<size_t>(seg.line)].width * 0.5f + margin) return;
    for (int i = 0; i < count; ++i)
      if (best[i].line == seg.line) {
        if (h.distance < best[i].hit.distance) best[i].hit = h;
        return;
      }
    if (count < 8)
      best[count++] = {seg.line, h};
    else
      overflow = true;
  });
  for (int i = 0; i < count; ++i)
    if (!best[i].hit.beyondEnd) return true;
  // If a ninth line was in reach and the eight kept all hit their ends, the answer falls to true.
  return overflow;
}

bool RoadNetwork::NearRoad(glm::vec2 xz, float margin) const { return OnRoad(xz, margin, count()); }

}  // namespace fh::content
