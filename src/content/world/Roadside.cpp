/*
 * Places the furniture of a level's roads and merges it into chunk meshes. Build goes through the
 * row sets and lets the level mode decide which placers run; each placer steps along the rows,
 * leaves out covered stretches and crossings, and appends its pieces to chunks_. Rails and kerbs
 * also append triangles to collider_. Emit then turns both stores into scene objects, so it has to
 * come after Build. Level, roads, rows, profile and terrain are held by reference and must outlive
 * the builder.
 */
#include "content/world/Roadside.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/world/RoadNetwork.h"
#include "content/world/RoadRows.h"
#include "content/world/TerrainBuilder.h"
#include "content/world/TerrainProfile.h"
#include "content/world/WorldMaterials.h"
#include "content/world/WorldRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"

namespace fh::content {
namespace {

// Chunks small enough that the far ones switch to their simpler version: rails without posts
// or back, no delineators, thinner lamp posts, flat kerbs.
constexpr float kChunk = 300.0f;
constexpr float kFarDistance = 330.0f;     // metres from a chunk's centre to the camera
constexpr float kPostStep = 4.0f;          // metres between rail posts
constexpr float kLightStep = 32.0f;        // metres between street lights on the route
constexpr float kStreetLightStep = 48.0f;  // on other streets
constexpr float kLightReach = 160.0f;      // streets this near the route get lights
constexpr float kNearCell = 40.0f;         // metres per cell of the route surroundings
constexpr float kKerbTurn = 220.0f;        // race bends tighter than this get kerbs
constexpr float kKerbWidth = 1.2f;

glm::vec2 XZ(const glm::vec3& p) { return {p.x, p.z}; }
// Heading in degrees: 0 along +Z, 90 along +X.
float Yaw(const glm::vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

// Pairs of consecutive rows whose `side` verge is clean (not covered, no crossing road).
template <class Visit>
void ForCleanPairs(const RoadRowSet& set, float side, Visit&& visit) {
  const int k = RoadRow::SideIndex(side);
  const size_t n = set.rows.size();
  // A closed line has as many pairs as rows, the last one joining row n - 1 to row 0; an open line
  // has one fewer and must have at least one row.
  const size_t pairs = set.closed ? n : n - 1;
  for (size_t i = 0; i < pairs; ++i) {
    const RoadRow& a = set.rows[i];
    const RoadRow& b = set.rows[(i + 1) % n];
    // Both ends must be clean, because a piece spans the ground between them.
    if (a.covered || b.covered || a.mouth[k] || b.mouth[k]) continue;
    visit(a, b);
  }
}

}  // namespace

RoadsideBuilder::RoadsideBuilder(const LevelData& level, const RoadNetwork& roads, const std::vector<RoadRowSet>& rows,
                                 const TerrainProfile& profile, const TerrainBuilder& terrain)
    : level_(level),
      roads_(roads),
      rows_(rows),
      profile_(profile),
      terrain_(terrain),
      chunks_(kChunk, kSlotCount),
      collider_(std::make_shared<TriangleMesh>()) {
  chunks_.SetFarDistance(kFarDistance);
}

// Asked by the placers, except Kerbs, before they put anything down, so that yards stay free.
bool RoadsideBuilder::InYard(glm::vec2 xz) const {
  for (const FlatPad& pad : profile_.pads())
    if (pad.Contains(xz, 3.0f)) return true;
  return false;
}

void RoadsideBuilder::MarkRouteSurroundings() {
  nearOrigin_ = roads_.boundsMin() - glm::vec2(kLightReach);
  const glm::vec2 size = roads_.boundsMax() + glm::vec2(kLightReach) - nearOrigin_;
  nearCols_ = static_cast<int>(size.x / kNearCell) + 1;
  nearRows_ = static_cast<int>(size.y / kNearCell) + 1;
  nearRoute_.assign(static_cast<size_t>(nearCols_) * static_cast<size_t>(nearRows_), 0);
  const int r = static_cast<int>(kLightReach / kNearCell);
  for (const glm::vec3& p : roads_.line(0).points) {
    const int cx = static_cast<int>((p.x - nearOrigin_.x) / kNearCell),
              cz = static_cast<int>((p.z - nearOrigin_.y) / kNearCell);
    // Clamped to the grid, then cut to a disc: the offset (3, 2) gives 13, within 16, and is
    // marked; (3, 3) gives 18 and is not.
    for (int z = std::max(0, cz - r); z <= std::min(nearRows_ - 1, cz + r); ++z)
      for (int x = std::max(0, cx - r); x <= std::min(nearCols_ - 1, cx + r); ++x)
        if ((x - cx) * (x - cx) + (z - cz) * (z - cz) <= r * r)
          nearRoute_[static_cast<size_t>(z) * static_cast<size_t>(nearCols_) + static_cast<size_t>(x)] = 1;
  }
}

bool RoadsideBuilder::NearRoute(glm::vec2 xz) const {
  const int cx = static_cast<int>((xz.x - nearOrigin_.x) / kNearCell),
            cz = static_cast<int>((xz.y - nearOrigin_.y) / kNearCell);
  // Outside the grid counts as far from the route. Until MarkRouteSurroundings has run there are
  // no cells, so the answer is false everywhere; Build therefore calls it before StreetLights.
  if (cx < 0 || cz < 0 || cx >= nearCols_ || cz >= nearRows_) return false;
  return nearRoute_[static_cast<size_t>(cz) * static_cast<size_t>(nearCols_) + static_cast<size_t>(cx)] != 0;
}

void RoadsideBuilder::Build() {
  if (level_.mode == LevelMode::City) MarkRouteSurroundings();
  for (const RoadRowSet& set : rows_) {
    switch (level_.mode) {
      case LevelMode::Mountain: {
        // cliffSide serves as a side, -1 or 1: the rails go opposite the cliff, and the boulders,
        // given -low, on the cliff's own side.
        const float low = -profile_.cliffSide();
        Rails(set, low, 0.7f, Color::Rgb(196, 200, 204), 0.85f);
        Boulders(set, -low);
        Delineators(set);
        break;
      }
      case LevelMode::City:
        StreetLights(set);
        break;
      case LevelMode::Free:
        Delineators(set);
        break;
      case LevelMode::Race:
        Kerbs(set);
        Rails(set, -1.0f, 9.0f, Color::Rgb(220, 40, 36), 1.0f);
        Rails(set, 1.0f, 9.0f, Color::Rgb(220, 40, 36), 1.0f);
        break;
    }
  }
}

// Lays one section per clean pair, offset metres beyond the edge. A section is dropped where the
// verge is narrower than that at either end, in a tunnel, in a yard or, on a mountain, where the
// ground beside the road is less than 1.5 m down. Both ends take their own ground height, so the
// rail follows the slope. The strip is 35 cm high with its top at height: 0.5 to 0.85 m on
// mountain roads, 0.65 to 1 m on circuits.
void RoadsideBuilder::Rails(const RoadRowSet& set, float side, float offset, Color color, float height) {
  const bool mountain = level_.mode == LevelMode::Mountain;
  float nextPost = 0.0f;
  ForCleanPairs(set, side, [&](const RoadRow& a, const RoadRow& b) {
    const int k = RoadRow::SideIndex(side);
    if (a.reach[k] < offset || b.reach[k] < offset) return;
    if (profile_.TunnelBlend(set.line, a.s) > 0.3f) return;
    // A rail only where the ground really falls away (or always, around a circuit).
    if (mountain && profile_.Height(set.line, a.s, side, 4.0f) > -1.5f) return;
    glm::vec3 p0 = a.center + a.right * side * (set.halfWidth + offset);
    glm::vec3 p1 = b.center + b.right * side * (set.halfWidth + offset);
    if (InYard(XZ(p0)) || InYard(XZ(p1))) return;
    p0.y = terrain_.GroundHeight(XZ(p0));
    p1.y = terrain_.GroundHeight(XZ(p1));
    MeshBuilder& m = chunks_.At(p0);
    // Race barriers alternate red and white every few metres.
    const bool white = !mountain && static_cast<int>(a.s / 6.0f) % 2 == 1;
    const glm::vec3 lo(0, height - 0.35f, 0), hi(0, height, 0);
    const glm::vec3 toRoad = -a.right * side;
    const glm::vec3 back = -toRoad * 0.06f;
    for (MeshBuilder* r : {&m, &chunks_.FarAt(p0)}) {  // from far off only the face to the road
      r->SetSlot(kMetal);
      // The stripes follow arc length and not the number of pairs, so uneven rows don't upset
      // them: s = 7 gives 1, white, and s = 13 gives 2, the colour passed in.
      r->SetColor(white ? Color::Rgb(236, 236, 232) : color);
      r->Quad(p0 + lo, p1 + lo, p1 + hi, p0 + hi, {0, 0}, {1, 0}, {1, 1}, {0, 1}, toRoad);
    }
    m.Quad(p0 + lo + back, p1 + lo + back, p1 + hi + back, p0 + hi + back, {0, 0}, {1, 0}, {1, 1}, {0, 1}, -toRoad);
    m.Quad(p0 + hi, p1 + hi, p1 + hi + back, p0 + hi + back, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1, 0});
    // Read before the insert, because the triangles index the whole shared vertex list and the
    // four new corners start here. Only the front strip collides, not the posts.
    const auto base = static_cast<uint32_t>(collider_->vertices.size());
    collider_->vertices.insert(collider_->vertices.end(), {p0 + lo, p1 + lo, p1 + hi, p0 + hi});
    collider_->indices.insert(collider_->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // Rows come at uneven distances, so a post goes to the first section at or past nextPost: with
    // rows 3 m apart, posts stand at 0, 6 and 12. m is still in the kMetal slot from the loop
    // above.
    if (a.s >= nextPost) {
      nextPost = a.s + kPostStep;
      m.SetColor(Color::Rgb(120, 124, 128));
      m.SetTransform(PoseMatrix(p0 + back * 0.5f, Yaw(toRoad)));
      m.Box({0, height * 0.5f, 0}, {0.12f, height + 0.1f, 0.12f}, MeshBuilder::kAllFaces & ~MeshBuilder::kBottom);
      // Later pieces in this chunk are given in world coordinates; a pose left on the shared
      // builder would move them.
      m.SetTransform(glm::mat4(1.0f));
    }
  });
}

void RoadsideBuilder::Boulders(const RoadRowSet& set, float side) {
  // Seeded from level and line, so a level gets the same boulders each time. All values come from
  // one sequence: a draw added, removed or moved changes the ones after it.
  WorldRandom rng(static_cast<uint32_t>(level_.index) * 31u + static_cast<uint32_t>(set.line));
  float next = rng.Range(10.0f, 40.0f);
  ForCleanPairs(set, side, [&](const RoadRow& a, const RoadRow&) {
    if (a.s < next) return;
    // Set before the yard and tunnel tests, so a refused spot uses up its turn and leaves a gap.
    next = a.s + rng.Range(18.0f, 55.0f);
    const float e = rng.Range(2.4f, 3.6f);
    glm::vec3 p = a.center + a.right * side * (set.halfWidth + e);
    if (InYard(XZ(p)) || profile_.TunnelBlend(set.line, a.s) > 0.3f) return;
    p.y = terrain_.GroundHeight(XZ(p));
    const float grey = rng.Range(0.45f, 0.62f);
    const float size = rng.Range(0.7f, 1.6f);
    // Drawn once, so the near and far blobs get the same seed and the same lumps.
    const uint32_t seed = rng.Next();
    for (MeshBuilder* m : {&chunks_.At(p), &chunks_.FarAt(p)}) {  // a boulder is simple already
      m->SetSlot(kPaint);
      m->SetColor(Color(grey, grey * 0.97f, grey * 0.92f, 1.0f));
      m->Blob(p + glm::vec3(0, size * 0.35f, 0), glm::vec3(size, size * 0.7f, size * 0.9f), 0, 0.3f, seed);
    }
  });
}

// Each side keeps its own 40 m spacing. A post is turned so that its local +Z looks at the road;
// the reflector starts 6 cm from the axis, right on the face of the 12 cm post, and is orange on
// the right of the line and white on the left.
void RoadsideBuilder::Delineators(const RoadRowSet& set) {
  for (float side : {-1.0f, 1.0f}) {
    float next = 0.0f;
    ForCleanPairs(set, side, [&](const RoadRow& a, const RoadRow&) {
      if (a.s < next) return;
      next = a.s + 40.0f;
      glm::vec3 p = a.center + a.right * side * (set.halfWidth + 0.6f);
      if (InYard(XZ(p)) || profile_.TunnelBlend(set.line, a.s) > 0.3f) return;
      p.y = terrain_.GroundHeight(XZ(p));
      chunks_.FarAt(p);  // from far off, none: a post 12 cm thick
      MeshBuilder& m = chunks_.At(p);
      m.SetTransform(PoseMatrix(p, Yaw(-a.right * side)));
      m.SetSlot(kPaint);
      m.SetColor(Color::Rgb(236, 236, 230));
      m.Box({0, 0.5f, 0}, {0.12f, 1.0f, 0.12f}, MeshBuilder::kAllFaces & ~MeshBuilder::kBottom);
      m.SetSlot(kLamp);
      m.SetColor(side > 0 ? Color::Rgb(255, 150, 40) : Color::White());
      m.Box({0, 0.85f, 0.065f}, {0.08f, 0.16f, 0.01f}, MeshBuilder::kFront);
      m.SetTransform(glm::mat4(1.0f));
    });
  }
}

// Works on single rows, since a lamp needs no neighbour. The route gets lamps on alternating
// sides, the first at the row at or after 16 m; other streets get them on the right only, and only
// near the route.
void RoadsideBuilder::StreetLights(const RoadRowSet& set) {
  const bool route = set.line == 0;
  const float step = route ? kLightStep : kStreetLightStep;
  float next = step * 0.5f;
  int count = 0;
  const size_t n = set.rows.size();
  for (size_t i = 0; i < n; ++i) {
    const RoadRow& a = set.rows[i];
    if (a.s < next) continue;
    next = a.s + step;
    // count goes up on the route even when the lamp is then refused, so a gap doesn't shift the
    // pattern of sides.
    const float side = (route && (count++ % 2)) ? -1.0f : 1.0f;
    const int k = RoadRow::SideIndex(side);
    if (a.covered || a.mouth[k]) continue;
    if (!route && !NearRoute(XZ(a.center))) continue;
    glm::vec3 p = a.center + a.right * side * (set.halfWidth + 3.3f);
    if (InYard(XZ(p))) continue;
    p.y = terrain_.GroundHeight(XZ(p));
    MeshBuilder& m = chunks_.At(p);
    m.SetTransform(PoseMatrix(p, Yaw(-a.right * side)));
    m.SetSlot(kMetal);
    m.SetColor(Color::Rgb(70, 74, 80));
    m.Cylinder({0, 0, 0}, 0.1f, 7.2f, 6, false);
    m.Box({0, 7.15f, 0.8f}, {0.12f, 0.12f, 1.8f}, MeshBuilder::kAllFaces);
    m.SetSlot(kLamp);
    m.SetColor(Color::White());
    m.Box({0, 7.05f, 1.6f}, {0.36f, 0.14f, 0.7f},
          MeshBuilder::kBottom | MeshBuilder::kLeft | MeshBuilder::kRight | MeshBuilder::kFront | MeshBuilder::kBack);
    m.SetSlot(kMetal);
    m.SetColor(Color::Rgb(70, 74, 80));
    m.Box({0, 7.14f, 1.6f}, {0.4f, 0.06f, 0.74f}, MeshBuilder::kTop);
    m.SetTransform(glm::mat4(1.0f));
    MeshBuilder& far = chunks_.FarAt(p);
    far.SetTransform(PoseMatrix(p, Yaw(-a.right * side)));
    far.SetSlot(kMetal);
    far.SetColor(Color::Rgb(70, 74, 80));
    far.Cylinder({0, 0, 0}, 0.1f, 7.2f, 3, false);
    far.SetSlot(kLamp);
    far.SetColor(Color::White());
    far.Box({0, 7.05f, 1.6f}, {0.36f, 0.14f, 0.7f}, MeshBuilder::kBottom | MeshBuilder::kFront | MeshBuilder::kBack);
    far.SetTransform(glm::mat4(1.0f));
  }
}

void RoadsideBuilder::Kerbs(const RoadRowSet& set) {
  const float lift = TerrainBuilder::Lift(set.line) + 0.05f;
  for (float side : {-1.0f, 1.0f}) {
    ForCleanPairs(set, side, [&](const RoadRow& a, const RoadRow& b) {
      // Left out only when both ends are gentler than the limit, so the kerb already starts in the
      // pair that leads into the bend. Both edges of the road get one, not just the inner side.
      if (a.turnRadius > kKerbTurn && b.turnRadius > kKerbTurn) return;
      auto at = [&](const RoadRow& r, float e) {
        return r.center + r.right * side * (set.halfWidth + e) + glm::vec3(0, lift, 0);
      };
      const glm::vec3 a0 = at(a, -kKerbWidth), a1 = at(a, 0.4f), b0 = at(b, -kKerbWidth), b1 = at(b, 0.4f);
      MeshBuilder& m = chunks_.At(a0);
      // One unit of v for every 4 m: s = 100 gives 25. Neighbouring pairs share the value at their
      // common row, so the stripes run on without a break.
      const float v0 = a.s / 4.0f, v1 = b.s / 4.0f;
      for (MeshBuilder* k : {&m, &chunks_.FarAt(a0)}) {  // from far off only the top
        k->SetSlot(kKerb);
        k->SetColor(Color::White());
        k->Quad(a0, a1, b1, b0, {0, v0}, {1, v0}, {1, v1}, {0, v1}, {0, 1, 0});
      }
      const glm::vec3 drop(0, -0.1f, 0);
      // Closes the step under the inner edge. Top and bottom of this face share v, so the stripes
      // run straight down it.
      m.Quad(a0 + drop, a0, b0, b0 + drop, {0, v0}, {0, v0}, {0, v1}, {0, v1}, -a.right * side);
      const auto base = static_cast<uint32_t>(collider_->vertices.size());
      collider_->vertices.insert(collider_->vertices.end(), {a0, a1, b1, b0});
      collider_->indices.insert(collider_->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    });
  }
}

void RoadsideBuilder::Emit(Transform* parent, WorldStats& stats) {
  // The materials stand in the order of Slot, as the slot number picks the material.
  chunks_.Emit(parent, "Roadside",
               {PropMat(PropMaterial::Paint), PropMat(PropMaterial::Metal), PropMat(PropMaterial::Lamp),
                PropMat(PropMaterial::Kerb)},
               stats);
  // City and free levels place neither rails nor kerbs, so they get no collider object.
  if (collider_->triangleCount() == 0) return;
  SceneObject* object = SceneObject::Create("RoadsideCollider");
  object->transform()->SetParent(parent, false);
  object->AddComponent<MeshCollider>()->mesh = collider_;
  stats.colliderTriangles += static_cast<int>(collider_->triangleCount());
}

}  // namespace fh::content
