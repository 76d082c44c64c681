#include "content/world/TerrainBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "content/world/WorldMaterials.h"
#include "content/world/WorldRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"

namespace fh::content {
namespace {

constexpr float kChunk = 400.0f;          // metres per render chunk
constexpr float kRoadUvLength = 12.0f;    // metres of road per repeat of the road texture
constexpr float kGroundUv = 1.0f / 8.0f;  // repeats per metre
constexpr float kCliffUv = 1.0f / 7.0f;
constexpr float kSkirt = 5.0f;               // metres the strip edge hangs down to hide seams
constexpr float kReachGrowth = 1.0f;         // metres of strip reach gained per metre of road
constexpr float kCliffColliderReach = 8.0f;  // metres beyond the edge where a rock face stops colliding
constexpr float kFarDistance = 420.0f;       // metres from a chunk's centre to the camera

float SmoothStep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
glm::vec2 XZ(const glm::vec3& p) { return {p.x, p.z}; }

// Metres between far grid points: city blocks are flat, race circuits are small.
float FarSpacing(LevelMode mode) {
  switch (mode) {
    case LevelMode::City:
      return 30.0f;
    case LevelMode::Race:
      return 16.0f;
    case LevelMode::Free:
      return 24.0f;
    default:
      return 20.0f;
  }
}
float FarRadius(LevelMode mode) {
  switch (mode) {
    case LevelMode::Mountain:
      return 380.0f;
    case LevelMode::City:
      return 150.0f;
    case LevelMode::Free:
      return 380.0f;
    case LevelMode::Race:
      return 320.0f;
  }
  return 300.0f;
}

// A strip's point e metres beyond a row's road edge on one side, at height h.
glm::vec3 StripPoint(const RoadRowSet& set, const RoadRow& r, float side, float e, float h) {
  glm::vec3 p = r.center + r.right * side * (set.halfWidth + e);
  p.y = h;
  return p;
}

// Uvs of a steep face: projected on the vertical plane it faces most.
glm::vec2 CliffUv(const glm::vec3& p, const glm::vec3& n) {
  return std::abs(n.x) > std::abs(n.z) ? glm::vec2(p.z, p.y) * kCliffUv : glm::vec2(p.x, p.y) * kCliffUv;
}

}  // namespace

TerrainBuilder::TerrainBuilder(const RoadNetwork& roads, const TerrainProfile& profile, std::vector<RoadRowSet>& rows)
    : roads_(roads),
      profile_(profile),
      rows_(rows),
      far_(roads, profile, FarSpacing(profile.mode()), FarRadius(profile.mode())),
      chunks_(kChunk, kSlotCount),
      road_(std::make_shared<TriangleMesh>()),
      terrain_(std::make_shared<TriangleMesh>()) {
  chunks_.SetFarDistance(kFarDistance);
}

void TerrainBuilder::Build() {
  far_.Splat(rows_);
  ClipStrips();
  far_.Cover([this](int line, float s, float side) {
    const RoadRow& row = rows_[static_cast<size_t>(line)].Near(s);
    const int k = RoadRow::SideIndex(side);
    return row.covered || row.mouth[k] ? 0.0f : row.reach[k];
  });
  runs_.clear();
  for (const RoadRowSet& set : rows_) {
    const size_t pairs = set.closed ? set.rows.size() : set.rows.size() - 1;
    std::vector<Run> runs;
    for (const Span& far : Spans(set, {0, pairs}, kFarFit)) runs.push_back({far, Spans(set, far, kNearFit)});
    runs_.push_back(std::move(runs));
  }
  BuildStrips();
  BuildRibbons();
  BuildFar();
}

void TerrainBuilder::ClipStrips() {
  float maxHalf = 0.0f;
  for (const RoadLine& l : roads_.lines()) maxHalf = std::max(maxHalf, l.width * 0.5f);
  for (RoadRowSet& set : rows_) {
    const float hw = set.halfWidth;
    for (float side : {-1.0f, 1.0f}) {
      const int k = RoadRow::SideIndex(side);
      const float full = profile_.Columns(side).back();
      for (RoadRow& row : set.rows) {
        float reach = full;
        if (row.innerSide == side) reach = std::min(reach, std::max(0.0f, 0.75f * row.turnRadius - hw));
        // Another road (or a far leg of this one) nearer than this road: stop at the midway
        // line, found by bisection along the cross-section.
        auto conflict = [&](float e) {
          const glm::vec3 p = row.center + row.right * side * (hw + e);
          const RoadHit other =
              roads_.NearestOther(XZ(p), maxHalf + e + 1.0f, set.line, row.s, std::max(2.0f * (hw + e), 30.0f));
          return other && other.distance - roads_.line(other.line).width * 0.5f < e;
        };
        if (reach > 0.0f && !row.alone && conflict(reach)) {
          float lo = 0.0f, hi = reach;
          for (int it = 0; it < 6; ++it) {
            const float mid = 0.5f * (lo + hi);
            (conflict(mid) ? hi : lo) = mid;
          }
          reach = lo;
        }
        row.reach[k] = reach;
      }
      // A ragged edge looks torn: let the reach change no faster than kReachGrowth per metre.
      for (size_t i = 1; i < set.rows.size(); ++i)
        set.rows[i].reach[k] = std::min(set.rows[i].reach[k],
                                        set.rows[i - 1].reach[k] + kReachGrowth * (set.rows[i].s - set.rows[i - 1].s));
      for (size_t i = set.rows.size() - 1; i-- > 0;)
        set.rows[i].reach[k] = std::min(set.rows[i].reach[k],
                                        set.rows[i + 1].reach[k] + kReachGrowth * (set.rows[i + 1].s - set.rows[i].s));
    }
  }
}

float TerrainBuilder::StripHeight(const RoadRowSet& set, const RoadRow& row, float side, float e, float reach,
                                  bool upper) const {
  const glm::vec3 p = row.center + row.right * side * (set.halfWidth + e);
  float h = row.center.y + profile_.Height(set.line, row.s, side, e, upper);
  if (profile_.mode() != LevelMode::City && e > 0.0f) {
    // The outer columns meet the far grid.
    const float start = std::max(0.55f * reach, std::min(8.0f, reach));
    const float t = reach > start ? SmoothStep(start, reach, e) : (e >= reach - 1e-3f ? 1.0f : 0.0f);
    if (t > 0.0f) h += (far_.SampleSmooth(XZ(p)) - h) * t;
  }
  return profile_.ApplyPads(XZ(p), h);
}

void TerrainBuilder::Columns(const RoadRowSet& set, const RoadRow& row, float side, std::vector<float>& e,
                             std::vector<float>& h) const {
  const auto& cols = profile_.Columns(side);
  const float reach = row.reach[RoadRow::SideIndex(side)];
  e.clear();
  h.clear();
  for (size_t j = 0; j < cols.size(); ++j) {
    const float ej = std::min(cols[j], reach);
    // Of two equal columns (a vertical step) the second takes the height beyond the step.
    const bool upper = j > 0 && cols[j] == cols[j - 1];
    e.push_back(ej);
    h.push_back(StripHeight(set, row, side, ej, reach, upper));
  }
}

void TerrainBuilder::AddTriangle(MeshBuilder* m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int slot,
                                 bool collide, const glm::vec3& outward) {
  glm::vec3 n = glm::cross(b - a, c - a);
  if (glm::dot(n, outward) < 0.0f) n = -n;
  const float len = glm::length(n);
  if (len < 1e-6f) return;
  n /= len;
  if (m) {
    const glm::vec3 mid = (a + b + c) / 3.0f;
    m->SetSlot(slot);
    // Patches of lighter and darker ground break up the repeat of the texture.
    const float shade = 0.84f + 0.2f * ValueNoise(mid.x / 37.0f, mid.z / 37.0f, 913u);
    m->SetColor(Color(shade, shade, shade, 1.0f));
    if (slot == kCliff) {
      m->FlatTriangle(a, b, c, CliffUv(a, n), CliffUv(b, n), CliffUv(c, n), n);
    } else {
      m->FlatTriangle(a, b, c, XZ(a) * kGroundUv, XZ(b) * kGroundUv, XZ(c) * kGroundUv, n);
    }
  }
  if (!collide) return;
  auto& mesh = slot == kRoad ? *road_ : *terrain_;
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {a, b, c});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

const RoadRow& TerrainBuilder::RowAt(const RoadRowSet& set, size_t i) { return set.rows[i % set.rows.size()]; }

float TerrainBuilder::ArcAt(const RoadRowSet& set, size_t i) const {
  // Index n is the closing row of a loop: row 0 again, a whole lap on.
  return i == set.rows.size() ? roads_.line(set.line).length() : set.rows[i].s;
}

namespace {

// How far the fourth corner of a quad lies off the plane of the other three.
float Twist(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
  const glm::vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  return len < 1e-6f ? 0.0f : std::abs(glm::dot(d - a, n)) / len;
}

}  // namespace

bool TerrainBuilder::Straight(const RoadRowSet& set, size_t first, size_t last, Fit fit) const {
  const RoadRow& a = RowAt(set, first);
  const RoadRow& b = RowAt(set, last);
  const float s0 = ArcAt(set, first), s1 = ArcAt(set, last);
  if (s1 - s0 < 1e-3f) return false;
  auto edge = [&](const RoadRow& r, float side) { return r.center + r.right * side * set.halfWidth; };
  // The road surface: its edges straight and the one quad flat.
  for (size_t i = first + 1; i < last; ++i) {
    const RoadRow& m = RowAt(set, i);
    const float t = (m.s - s0) / (s1 - s0);
    for (float side : {-1.0f, 1.0f})
      if (glm::length(glm::mix(edge(a, side), edge(b, side), t) - edge(m, side)) > fit.tolerance) return false;
  }
  if (Twist(edge(a, -1), edge(a, 1), edge(b, 1), edge(b, -1)) > fit.twist) return false;
  std::vector<float> ea, ha, eb, hb, em, hm;
  for (float side : {-1.0f, 1.0f}) {
    const int k = RoadRow::SideIndex(side);
    // Where a verge is cut back (at a junction) its edge is kept row by row: a straight line
    // across it would leave slivers uncovered.
    for (size_t i = first + 1; i <= last; ++i)
      if (std::abs(RowAt(set, i).reach[k] - a.reach[k]) > 1e-3f) return false;
    auto at = [&](const RoadRow& r, float e, float h) { return StripPoint(set, r, side, e, h); };
    Columns(set, a, side, ea, ha);
    Columns(set, b, side, eb, hb);
    // Each column's quad flat, so that the rows' points on its edges lie on its surface too.
    for (size_t j = 0; j + 1 < ea.size(); ++j)
      if (Twist(at(a, ea[j], ha[j]), at(a, ea[j + 1], ha[j + 1]), at(b, eb[j + 1], hb[j + 1]), at(b, eb[j], hb[j])) >
          fit.twist)
        return false;
    for (size_t i = first + 1; i < last; ++i) {
      const RoadRow& m = RowAt(set, i);
      if (m.mouth[k]) continue;  // that side is drawn row by row anyway
      const float t = (m.s - s0) / (s1 - s0);
      Columns(set, m, side, em, hm);
      for (size_t j = 0; j < em.size(); ++j) {
        const glm::vec3 chord = glm::mix(at(a, ea[j], ha[j]), at(b, eb[j], hb[j]), t);
        if (glm::length(chord - at(m, em[j], hm[j])) > fit.tolerance) return false;
      }
    }
  }
  return true;
}

std::vector<TerrainBuilder::Span> TerrainBuilder::Spans(const RoadRowSet& set, Span range, Fit fit) const {
  std::vector<Span> spans;
  for (size_t i = range.first; i < range.last;) {
    size_t last = i + 1;
    if (!RowAt(set, i).covered && !RowAt(set, last).covered)
      while (last < range.last && last - i < fit.maxPairs && !RowAt(set, last + 1).covered &&
             Straight(set, i, last + 1, fit))
        ++last;
    spans.push_back({i, last});
    i = last;
  }
  return spans;
}

void TerrainBuilder::StripQuads(MeshBuilder* m, const RoadRowSet& set, const RoadRow& r0, const RoadRow& r1, float side,
                                bool collide) {
  const bool mountain = profile_.mode() == LevelMode::Mountain;
  const bool city = profile_.mode() == LevelMode::City;
  Columns(set, r0, side, e0_, h0_);
  Columns(set, r1, side, e1_, h1_);
  auto at = [&](const RoadRow& r, float e, float h) { return StripPoint(set, r, side, e, h); };
  for (size_t j = 0; j + 1 < e0_.size(); ++j) {
    const glm::vec3 a = at(r0, e0_[j], h0_[j]), b = at(r0, e0_[j + 1], h0_[j + 1]);
    const glm::vec3 c = at(r1, e1_[j + 1], h1_[j + 1]), d = at(r1, e1_[j], h1_[j]);
    const float de = std::max(e0_[j + 1] - e0_[j], e1_[j + 1] - e1_[j]);
    const float dh = std::max(std::abs(h0_[j + 1] - h0_[j]), std::abs(h1_[j + 1] - h1_[j]));
    int slot = kGround;
    if (city) {
      slot = profile_.Columns(side)[j + 1] <= 4.0f + 1e-3f ? kPavement : kGround;
    } else if (mountain && dh > 1.1f * std::max(de, 0.01f)) {
      slot = kCliff;
    }
    const bool vertical = de < 0.01f;
    if (vertical && dh < 0.01f) continue;
    // Nothing drives up a rock face: the collider stops at its foot on the high side.
    const bool solid = collide && !vertical &&
                       !(mountain && side == profile_.cliffSide() && profile_.Columns(side)[j] >= kCliffColliderReach);
    // The cross-section's normal: a step up faces the road, a step down faces away.
    const glm::vec3 outward = glm::vec3(0, 1, 0) * de - r0.right * side * (h0_[j + 1] - h0_[j]);
    AddTriangle(m, a, b, c, slot, solid, outward);
    AddTriangle(m, a, c, d, slot, solid, outward);
  }
  if (!city) {
    // A skirt below the outer edge hides any crack to the far grid.
    const glm::vec3 a = at(r0, e0_.back(), h0_.back()), d = at(r1, e1_.back(), h1_.back());
    const glm::vec3 down(0.0f, -kSkirt, 0.0f);
    AddTriangle(m, a, d, d + down, kCliff, false, r0.right * side);
    AddTriangle(m, a, d + down, a + down, kCliff, false, r0.right * side);
  }
}

void TerrainBuilder::RibbonQuad(MeshBuilder* m, const RoadRowSet& set, size_t i0, size_t i1, bool collide) {
  const RoadRow& r0 = RowAt(set, i0);
  const RoadRow& r1 = RowAt(set, i1);
  const glm::vec3 up(0.0f, Lift(set.line), 0.0f);
  const glm::vec3 l0 = r0.center - r0.right * set.halfWidth + up, q0 = r0.center + r0.right * set.halfWidth + up;
  const glm::vec3 l1 = r1.center - r1.right * set.halfWidth + up, q1 = r1.center + r1.right * set.halfWidth + up;
  const float v0 = ArcAt(set, i0) / kRoadUvLength, v1 = ArcAt(set, i1) / kRoadUvLength;
  if (m) {
    m->SetSlot(kRoad);
    m->SetColor(Color::White());
    const glm::vec3 normal = glm::vec3(0, 1, 0);
    m->FlatTriangle(l0, q0, q1, {0, v0}, {1, v0}, {1, v1}, normal);
    m->FlatTriangle(l0, q1, l1, {0, v0}, {1, v1}, {0, v1}, normal);
  }
  if (!collide) return;
  const auto base = static_cast<uint32_t>(road_->vertices.size());
  road_->vertices.insert(road_->vertices.end(), {l0, q0, q1, l1});
  road_->indices.insert(road_->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The colliders take every row. The drawn surface takes a run of rows that lie on one
// straight line (to the centimetre) as one quad, and a chunk's far version runs that are
// nearly straight. Each far run goes whole into the chunk of its middle, so a far version and
// its neighbours' near ones meet only on rows both have, without cracks.
template <typename Draw>
void TerrainBuilder::ForEachRun(const Draw& draw) {
  for (size_t si = 0; si < rows_.size(); ++si) {
    const RoadRowSet& set = rows_[si];
    for (const Run& run : runs_[si]) {
      const RoadRow& first = RowAt(set, run.far.first);
      const RoadRow& last = RowAt(set, run.far.last);
      if (first.covered || last.covered) continue;
      const glm::vec3 mid = (first.center + last.center) * 0.5f;
      draw(set, run, chunks_.At(mid), chunks_.FarAt(mid));
    }
  }
}

void TerrainBuilder::BuildStrips() {
  ForEachRun([&](const RoadRowSet& set, const Run& run, MeshBuilder& near, MeshBuilder& far) {
    bool mouth[2] = {false, false};
    for (size_t i = run.far.first; i <= run.far.last; ++i)
      for (int k = 0; k < 2; ++k) mouth[k] = mouth[k] || RowAt(set, i).mouth[k];
    for (size_t i = run.far.first; i < run.far.last; ++i) {
      const RoadRow& r0 = RowAt(set, i);
      const RoadRow& r1 = RowAt(set, i + 1);
      for (float side : {-1.0f, 1.0f}) {
        const int k = RoadRow::SideIndex(side);
        if (r0.mouth[k] || r1.mouth[k]) continue;
        // A side with a road crossing it is drawn row by row.
        StripQuads(mouth[k] ? &near : nullptr, set, r0, r1, side, true);
        if (mouth[k]) StripQuads(&far, set, r0, r1, side, false);
      }
    }
    for (float side : {-1.0f, 1.0f}) {
      if (mouth[RoadRow::SideIndex(side)]) continue;
      for (const Span& span : run.near)
        StripQuads(&near, set, RowAt(set, span.first), RowAt(set, span.last), side, false);
      StripQuads(&far, set, RowAt(set, run.far.first), RowAt(set, run.far.last), side, false);
    }
  });
}

void TerrainBuilder::BuildRibbons() {
  ForEachRun([&](const RoadRowSet& set, const Run& run, MeshBuilder& near, MeshBuilder& far) {
    for (size_t i = run.far.first; i < run.far.last; ++i) RibbonQuad(nullptr, set, i, i + 1, true);
    for (const Span& span : run.near) RibbonQuad(&near, set, span.first, span.last, false);
    RibbonQuad(&far, set, run.far.first, run.far.last, false);
  });
}

void TerrainBuilder::BuildFar() {
  const float steep = profile_.mode() == LevelMode::Mountain ? 0.62f : 0.55f;
  far_.ForEachTriangle([&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool near) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-6f) return;
    n /= len;
    const int slot = std::abs(n.y) < steep ? kCliff : kGround;
    const glm::vec3 mid = (a + b + c) / 3.0f;
    AddTriangle(&chunks_.At(mid), a, b, c, slot, near, glm::vec3(0, 1, 0));
    AddTriangle(&chunks_.FarAt(mid), a, b, c, slot, false, glm::vec3(0, 1, 0));
  });
}

void TerrainBuilder::Emit(Transform* parent, WorldStats& stats) {
  Transform* ground = parent->Find("Ground");
  if (!ground) {
    SceneObject* g = SceneObject::Create("Ground");
    g->transform()->SetParent(parent, false);
    ground = g->transform();
  }
  chunks_.Emit(
      ground, "Ground",
      {EnvMat(EnvMaterial::Ground), EnvMat(EnvMaterial::Cliff), EnvMat(EnvMaterial::Block), EnvMat(EnvMaterial::Road)},
      stats, false);
  auto collider = [&](const char* name, std::shared_ptr<TriangleMesh> mesh) {
    SceneObject* object = SceneObject::Create(name);
    object->transform()->SetParent(ground, false);
    auto* c = object->AddComponent<MeshCollider>();
    c->mesh = std::move(mesh);
    stats.colliderTriangles += static_cast<int>(c->mesh->triangleCount());
  };
  collider("RoadCollider", road_);
  collider("TerrainCollider", terrain_);
}

float TerrainBuilder::GroundHeight(glm::vec2 xz) const {
  // Far from every strip only the grid counts.
  if (far_.ApproxEdgeDistance(xz) > profile_.reach() + 2.0f * FarSpacing(profile_.mode())) return far_.SampleRender(xz);
  float maxHalf = 0.0f;
  for (const RoadLine& l : roads_.lines()) maxHalf = std::max(maxHalf, l.width * 0.5f);
  const RoadHit hit = roads_.Nearest(xz, maxHalf + profile_.reach() + 1.0f);
  if (hit) {
    const RoadRowSet& set = rows_[static_cast<size_t>(hit.line)];
    const float e = hit.distance - set.halfWidth;
    if (e < 0.0f) return hit.point.y + Lift(hit.line);
    const RoadRow& row = set.Near(hit.s);
    const int k = RoadRow::SideIndex(hit.side);
    if (!row.covered && !row.mouth[k] && e <= row.reach[k]) {
      RoadRow at = row;
      at.center = hit.point;
      return StripHeight(set, at, hit.side, e, row.reach[k], true);
    }
  }
  return far_.SampleRender(xz);
}

}  // namespace fh::content
