#include "content/world/RoadRows.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace fh::content {
namespace {

constexpr int kBisections = 7;
constexpr float kProbeStep = 3.0f;    // metres between flag probes along a segment
constexpr float kCoverMargin = 0.2f;  // metres beyond the other road's edge

glm::vec2 XZ(const glm::vec3& p) { return {p.x, p.z}; }

glm::vec3 Horizontal(glm::vec3 v) {
  v.y = 0.0f;
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : glm::vec3(0, 0, 1);
}

// Position and direction of a line at arc length s.
struct LineCursor {
  const RoadLine& line;
  std::vector<glm::vec3> tangent;  // per vertex, horizontal

  explicit LineCursor(const RoadLine& l) : line(l) {
    const int n = static_cast<int>(l.points.size());
    tangent.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const int a = l.closed ? (i + n - 1) % n : std::max(i - 1, 0);
      const int b = l.closed ? (i + 1) % n : std::min(i + 1, n - 1);
      tangent[static_cast<size_t>(i)] = Horizontal(l.points[static_cast<size_t>(b)] - l.points[static_cast<size_t>(a)]);
    }
  }
  int Segment(float s) const {
    const auto it = std::upper_bound(line.arc.begin(), line.arc.end(), s);
    return std::clamp(static_cast<int>(it - line.arc.begin()) - 1, 0, line.segmentCount() - 1);
  }
  RoadRow At(float s) const {
    const int i = Segment(s);
    const float a = line.arc[static_cast<size_t>(i)], b = line.arc[static_cast<size_t>(i) + 1];
    const float t = b > a ? std::clamp((s - a) / (b - a), 0.0f, 1.0f) : 0.0f;
    const size_t n = line.points.size();
    const size_t i0 = static_cast<size_t>(i) % n, i1 = (static_cast<size_t>(i) + 1) % n;
    RoadRow row;
    row.s = s;
    row.center = line.points[i0] + (line.points[i1] - line.points[i0]) * t;
    const glm::vec3 f = Horizontal(tangent[i0] * (1.0f - t) + tangent[i1] * t);
    row.right = glm::vec3(f.z, 0.0f, -f.x);
    return row;
  }
};

struct Flags {
  bool covered, left, right;
  bool operator==(const Flags&) const = default;
};

Flags Evaluate(const RoadNetwork& roads, int line, float halfWidth, float verge, const RoadRow& row) {
  Flags f;
  // A road that ends on this one (a T-junction) does not cover it beyond its end.
  f.covered = roads.OnRoad(XZ(row.center), kCoverMargin, line, -1, true);
  const glm::vec3 l = row.center - row.right * (halfWidth + verge), r = row.center + row.right * (halfWidth + verge);
  f.left = roads.OnRoad(XZ(l), 0.0f, roads.count(), line);
  f.right = roads.OnRoad(XZ(r), 0.0f, roads.count(), line);
  return f;
}

void Apply(RoadRow& row, const Flags& f) {
  row.covered = f.covered;
  row.mouth[0] = f.left;
  row.mouth[1] = f.right;
}

// Turn radius at each row from the change of direction over a few metres each way.
void MeasureTurns(RoadRowSet& set) {
  const int n = static_cast<int>(set.rows.size());
  for (int i = 0; i < n; ++i) {
    const int a = set.closed ? (i + n - 2) % n : std::max(i - 2, 0);
    const int b = set.closed ? (i + 2) % n : std::min(i + 2, n - 1);
    const glm::vec3 fa(-set.rows[static_cast<size_t>(a)].right.z, 0, set.rows[static_cast<size_t>(a)].right.x);
    const glm::vec3 fb(-set.rows[static_cast<size_t>(b)].right.z, 0, set.rows[static_cast<size_t>(b)].right.x);
    const float cross = fa.x * fb.z - fa.z * fb.x;
    const float angle = std::acos(std::clamp(glm::dot(fa, fb), -1.0f, 1.0f));
    float ds = std::abs(set.rows[static_cast<size_t>(b)].s - set.rows[static_cast<size_t>(a)].s);
    if (set.closed && b < a)
      ds = glm::distance(set.rows[static_cast<size_t>(b)].center, set.rows[static_cast<size_t>(a)].center);
    RoadRow& row = set.rows[static_cast<size_t>(i)];
    row.turnRadius = angle > 1e-4f ? ds / angle : 1e9f;
    // A turn towards the right (forward swinging to +right) has its inner side on the right.
    row.innerSide = cross < 0.0f ? 1.0f : -1.0f;
  }
}

// One boundary row for each flag that differs between s0 (flags a) and s1 (flags b), found
// by bisection and put on the clean end of the bracket.
void AddBoundaries(const RoadNetwork& roads, int line, float halfWidth, float verge, const LineCursor& cursor, float s0,
                   float s1, const Flags& fa, const Flags& fb, std::vector<RoadRow>& out) {
  for (int k = 0; k < 3; ++k) {
    auto pick = [k](const Flags& f) { return k == 0 ? f.covered : (k == 1 ? f.left : f.right); };
    const bool a = pick(fa), b = pick(fb);
    if (a == b) continue;
    float lo = s0, hi = s1;  // pick(lo) == a, pick(hi) == b
    for (int it = 0; it < kBisections; ++it) {
      const float mid = 0.5f * (lo + hi);
      if (pick(Evaluate(roads, line, halfWidth, verge, cursor.At(mid))) == a)
        lo = mid;
      else
        hi = mid;
    }
    RoadRow edge = cursor.At(a ? hi : lo);
    Apply(edge, Evaluate(roads, line, halfWidth, verge, edge));
    if (k == 0)
      edge.covered = false;
    else
      edge.mouth[k - 1] = false;
    out.push_back(edge);
  }
}

}  // namespace

const RoadRow& RoadRowSet::Near(float s) const {
  const auto it = std::lower_bound(rows.begin(), rows.end(), s, [](const RoadRow& r, float v) { return r.s < v; });
  if (it == rows.end()) return rows.back();
  if (it == rows.begin()) return *it;
  const auto prev = it - 1;
  return (s - prev->s) < (it->s - s) ? *prev : *it;
}

std::vector<RoadRowSet> BuildRoadRows(const RoadNetwork& roads, float verge, float reach) {
  std::vector<RoadRowSet> out;
  float maxHalf = 0.0f;
  for (const RoadLine& l : roads.lines()) maxHalf = std::max(maxHalf, l.width * 0.5f);
  for (int li = 0; li < roads.count(); ++li) {
    const RoadLine& line = roads.line(li);
    const LineCursor cursor(line);
    RoadRowSet set;
    set.line = li;
    set.halfWidth = line.width * 0.5f;
    set.closed = line.closed;
    const int n = static_cast<int>(line.points.size());
    std::vector<RoadRow> base;
    std::vector<Flags> flags;
    for (int i = 0; i < n; ++i) {
      RoadRow row = cursor.At(line.arc[static_cast<size_t>(i)]);
      row.center = line.points[static_cast<size_t>(i)];
      const glm::vec3 f = cursor.tangent[static_cast<size_t>(i)];
      row.right = glm::vec3(f.z, 0.0f, -f.x);
      flags.push_back(Evaluate(roads, li, set.halfWidth, verge, row));
      Apply(row, flags.back());
      base.push_back(row);
    }
    // Boundary rows where flags change, found by bisection, on the clean side. A crossing road
    // can be narrower than the rows are apart, so each segment is probed every few metres.
    for (int i = 0; i < n; ++i) {
      set.rows.push_back(base[static_cast<size_t>(i)]);
      if (i + 1 >= n && !line.closed) break;
      const int j = (i + 1) % n;
      const float s0 = line.arc[static_cast<size_t>(i)];
      const float s1 = line.arc[static_cast<size_t>(i) + 1];
      // Only a segment with another road (or a far leg of its own) near it can cross one or
      // have its verges clipped.
      const glm::vec3 mid = (base[static_cast<size_t>(i)].center + base[static_cast<size_t>(j)].center) * 0.5f;
      const float span = 0.5f * (s1 - s0) + set.halfWidth + std::max(verge, reach) + maxHalf + 1.0f;
      const bool lonely = !roads.NearestOther(XZ(mid), span, li, (s0 + s1) * 0.5f, 2.0f * span);
      set.rows.back().alone = lonely && (i == 0 || base[static_cast<size_t>(i)].alone);
      base[static_cast<size_t>(j)].alone = lonely;
      const int probes = lonely ? 1 : std::max(1, static_cast<int>(std::ceil((s1 - s0) / kProbeStep)));
      Flags before = flags[static_cast<size_t>(i)];
      float sBefore = s0;
      for (int p = 1; p <= probes; ++p) {
        const float sp = s0 + (s1 - s0) * static_cast<float>(p) / static_cast<float>(probes);
        const Flags now =
            p == probes ? flags[static_cast<size_t>(j)] : Evaluate(roads, li, set.halfWidth, verge, cursor.At(sp));
        if (!(now == before)) {
          AddBoundaries(roads, li, set.halfWidth, verge, cursor, sBefore, sp, before, now, set.rows);
          // A probe in the middle of a segment keeps the road's shape between the boundaries.
          if (p < probes) {
            RoadRow mid = cursor.At(sp);
            Apply(mid, now);
            set.rows.push_back(mid);
          }
        }
        before = now;
        sBefore = sp;
      }
    }
    std::stable_sort(set.rows.begin(), set.rows.end(), [](const RoadRow& x, const RoadRow& y) { return x.s < y.s; });
    MeasureTurns(set);
    out.push_back(std::move(set));
  }
  return out;
}

}  // namespace fh::content
