/*
 * Lines the roads with buildings and merges them into chunk meshes plus one collision mesh. Build
 * walks both sides of each road, draws a random lot at a time and lets Fits refuse it; an accepted
 * lot is marked in an occupancy grid, so later lots avoid it, and then becomes a block or a house.
 * Reserve must be called before Build, since its circles are read only while lots are tested, and
 * Emit comes last. The level, roads, rows, profile and terrain are held by reference and must
 * outlive this object.
 */
#include "content/world/CityBlocks.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "content/world/RoadNetwork.h"
#include "content/world/RoadRows.h"
#include "content/world/TerrainBuilder.h"
#include "content/world/TerrainProfile.h"
#include "content/world/Vegetation.h"
#include "content/world/WorldMaterials.h"
#include "content/world/WorldRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"

namespace fh::content {
namespace {

constexpr float kChunk = 500.0f;
constexpr float kCell = 3.0f;             // metres per occupancy cell
constexpr float kPavement = 4.0f;         // metres of pavement beyond the kerb
constexpr float kFloor = 3.5f;            // metres per storey
constexpr float kFacadeU = 1.0f / 16.0f;  // one facade repeat: four windows across 16 m
constexpr float kFacadeV = 1.0f / 14.0f;  // and four storeys up 14 m
const glm::vec2 kPlainUv(0.03f, 0.03f);   // a windowless spot of the facade texture

const Color kWalls[] = {Color::Rgb(232, 220, 196), Color::Rgb(214, 150, 110), Color::Rgb(200, 204, 210),
                        Color::Rgb(236, 232, 220), Color::Rgb(176, 190, 206), Color::Rgb(196, 120, 96),
                        Color::Rgb(226, 206, 150), Color::Rgb(160, 170, 170), Color::Rgb(240, 196, 170)};
const Color kRoof = Color::Rgb(110, 110, 114);
const Color kTiles = Color::Rgb(170, 74, 52);

// Ground positions are vec2 throughout, so a vec2's y is the world z.
glm::vec2 XZ(const glm::vec3& p) { return {p.x, p.z}; }
glm::vec3 At(glm::vec2 xz, float y) { return {xz.x, y, xz.y}; }

}  // namespace

CityBlocks::CityBlocks(const LevelData& level, const RoadNetwork& roads, const std::vector<RoadRowSet>& rows,
                       const TerrainProfile& profile, const TerrainBuilder& terrain)
    : level_(level),
      roads_(roads),
      rows_(rows),
      profile_(profile),
      terrain_(terrain),
      chunks_(kChunk, kSlotCount),
      collider_(std::make_shared<TriangleMesh>()) {
  origin_ = roads.boundsMin() - glm::vec2(80.0f);
  const glm::vec2 size = roads.boundsMax() + glm::vec2(80.0f) - origin_;
  // The + 1 covers the part cell left by truncation: 1160 m gives 386 whole cells and one more,
  // 387.
  cols_ = static_cast<int>(size.x / kCell) + 1;
  rowsCount_ = static_cast<int>(size.y / kCell) + 1;
  taken_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rowsCount_), 0);
  // The tallest buildings stand around the middle of the route.
  const auto& route = roads.line(0).points;
  if (!route.empty()) downtown_ = XZ(route[route.size() / 2]);
}

void CityBlocks::Reserve(glm::vec2 center, float radius) { reserved_.emplace_back(center, radius); }

// Visits the cells whose centre lies in a rotated rectangle grown by half a cell on each side;
// `along` must be unit length for the dot products to be metres. With half (10, 8) it scans a
// square reaching 12.8 m from the centre and keeps cells within 11.5 m along and 9.5 m across.
// Indices are not clamped, so visitors must check them; returning false ends the scan.
template <class Visit>
void ForCells(const glm::vec2& center, const glm::vec2& along, const glm::vec2& half, glm::vec2 origin, Visit&& visit) {
  const glm::vec2 across(-along.y, along.x);
  const float r = glm::length(half);
  const int x0 = static_cast<int>((center.x - r - origin.x) / kCell),
            x1 = static_cast<int>((center.x + r - origin.x) / kCell);
  const int z0 = static_cast<int>((center.y - r - origin.y) / kCell),
            z1 = static_cast<int>((center.y + r - origin.y) / kCell);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 c =
          origin + glm::vec2((static_cast<float>(x) + 0.5f) * kCell, (static_cast<float>(z) + 0.5f) * kCell);
      const glm::vec2 d = c - center;
      if (std::abs(glm::dot(d, along)) <= half.x + kCell * 0.5f &&
          std::abs(glm::dot(d, across)) <= half.y + kCell * 0.5f)
        if (!visit(x, z)) return;
    }
}

bool CityBlocks::Fits(const Footprint& f) const {
  // Cheapest first: the ground already taken, then yards and reserved spots, then the roads.
  bool free = true;
  // Cells outside the grid count as taken. The first taken cell ends the scan, because the visitor
  // returns `free`.
  ForCells(f.center, f.along, f.half, origin_, [&](int x, int z) {
    if (x < 0 || z < 0 || x >= cols_ || z >= rowsCount_ ||
        taken_[static_cast<size_t>(z) * static_cast<size_t>(cols_) + static_cast<size_t>(x)])
      free = false;
    return free;
  });
  if (!free) return false;
  const glm::vec2 across(-f.along.y, f.along.x);
  // Yards, reserved circles and roads are tested at the centre and the four corners.
  const glm::vec2 probes[5] = {
      f.center, f.center + f.along * f.half.x + across * f.half.y, f.center - f.along * f.half.x + across * f.half.y,
      f.center + f.along * f.half.x - across * f.half.y, f.center - f.along * f.half.x - across * f.half.y};
  for (const glm::vec2& p : probes) {
    for (const FlatPad& pad : profile_.pads())
      if (pad.Contains(p, 3.0f)) return false;
    for (const auto& [c, r] : reserved_)
      if (glm::distance(c, p) < r) return false;
  }
  for (const glm::vec2& p : probes)
    if (roads_.NearRoad(p, kPavement + 0.4f)) return false;
  return true;
}

void CityBlocks::Mark(const Footprint& f) {
  // Uses the same cell test as Fits, so a lot marks just the cells that were checked for it.
  ForCells(f.center, f.along, f.half, origin_, [&](int x, int z) {
    if (x >= 0 && z >= 0 && x < cols_ && z < rowsCount_)
      taken_[static_cast<size_t>(z) * static_cast<size_t>(cols_) + static_cast<size_t>(x)] = 1;
    return true;
  });
}

void CityBlocks::Walls(const Footprint& f, float base, float top, bool facade, bool collide) {
  // The colour is not set here: it is whatever was last set on this chunk's builder.
  MeshBuilder& m = chunks_.At(At(f.center, base));
  m.SetSlot(kFacade);
  const glm::vec2 across(-f.along.y, f.along.x);
  const glm::vec2 corners[4] = {
      f.center - f.along * f.half.x - across * f.half.y, f.center + f.along * f.half.x - across * f.half.y,
      f.center + f.along * f.half.x + across * f.half.y, f.center - f.along * f.half.x + across * f.half.y};
  float u = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
    const float len = glm::distance(a, b);
    // In a rectangle the way from the centre to a wall's midpoint is square to that wall, so it
    // points outwards; its length is half the depth or width, not 1.
    const glm::vec2 mid = (a + b) * 0.5f - f.center;
    const glm::vec3 out(mid.x, 0.0f, mid.y);
    // u runs on around the corners, so the windows do not restart at each wall: on a 20 by 16 m
    // building the first wall spans 0 to 1.25 and the second 1.25 to 2.25.
    const glm::vec2 u0 = facade ? glm::vec2(u * kFacadeU, 0.0f) : kPlainUv;
    const glm::vec2 u1 = facade ? glm::vec2((u + len) * kFacadeU, 0.0f) : kPlainUv;
    const float vTop = facade ? (top - base) * kFacadeV : kPlainUv.y;
    m.Quad(At(a, base), At(b, base), At(b, top), At(a, top), u0, u1, {u1.x, vTop}, {u0.x, vTop}, out);
    u += len;
    // Corner 0 to 1 is the back wall (the street is on the +across side).
    if (!collide || i == 0) continue;
    // Taken before the insert, so it indexes the first new vertex: with 12 already stored, the
    // triangles are 12, 13, 14 and 12, 14, 15.
    const auto i0 = static_cast<uint32_t>(collider_->vertices.size());
    collider_->vertices.insert(collider_->vertices.end(), {At(a, base), At(b, base), At(b, top), At(a, top)});
    collider_->indices.insert(collider_->indices.end(), {i0, i0 + 1, i0 + 2, i0, i0 + 2, i0 + 3});
  }
}

void CityBlocks::AddBlock(const Footprint& f, float height, Color wall, uint32_t seed, bool collide) {
  // The walls start 0.4 m below the ground at the centre, so a slight slope opens no gap under
  // them. Height still counts from the ground: at 10 m, a 14 m block runs from 9.6 to 24.
  const float ground = terrain_.GroundHeight(f.center) - 0.4f;
  const float top = ground + 0.4f + height;
  MeshBuilder& m = chunks_.At(At(f.center, ground));
  m.SetColor(wall);
  Walls(f, ground, top, true, collide);
  // Flat roof with a parapet band and, on taller buildings, a plant room.
  const glm::vec2 across(-f.along.y, f.along.x);
  auto corner = [&](float u, float v, float y) {
    return At(f.center + f.along * (f.half.x * u) + across * (f.half.y * v), y);
  };
  m.SetSlot(kFacade);
  m.SetColor(kRoof);
  m.Quad(corner(-1, -1, top), corner(1, -1, top), corner(1, 1, top), corner(-1, 1, top), kPlainUv, kPlainUv, kPlainUv,
         kPlainUv, {0, 1, 0});
  // At 3.5 m a storey this means five storeys (17.5 m) or more; four make 14 m.
  if (height > 15.0f) {
    const float s = 0.25f + 0.2f * Hash01(static_cast<int>(seed), 1, 5u);
    // Stays inside the roof: with s at 0.45 the room spans -0.15 to 0.75 of the half frontage.
    const Footprint room{f.center + f.along * (f.half.x * 0.3f), f.along, f.half * s};
    m.SetColor(Color(wall.r * 0.8f, wall.g * 0.8f, wall.b * 0.8f, 1.0f));
    Walls(room, top, top + 3.0f, false, false);
    m.SetColor(kRoof);
    const glm::vec2 ra(-room.along.y, room.along.x);
    auto rc = [&](float u, float v) {
      return At(room.center + room.along * (room.half.x * u) + ra * (room.half.y * v), top + 3.0f);
    };
    m.Quad(rc(-1, -1), rc(1, -1), rc(1, 1), rc(-1, 1), kPlainUv, kPlainUv, kPlainUv, kPlainUv, {0, 1, 0});
  }
}

void CityBlocks::AddHouse(const Footprint& f, Color wall, uint32_t seed) {
  const float ground = terrain_.GroundHeight(f.center) - 0.3f;
  // Eaves stand 3.2 or 6.2 m above the ground at the centre, chosen by the seed.
  const float eaves = ground + 0.3f + (Hash01(static_cast<int>(seed), 2, 9u) < 0.5f ? 3.2f : 6.2f);
  MeshBuilder& m = chunks_.At(At(f.center, ground));
  m.SetColor(wall);
  Walls(f, ground, eaves, true, true);
  // A gabled roof, ridge along the frontage.
  const glm::vec2 across(-f.along.y, f.along.x);
  const float over = 0.5f, rise = 2.6f;
  auto p = [&](float u, float v, float y) {
    return At(f.center + f.along * ((f.half.x + over) * u) + across * ((f.half.y + over) * v), y);
  };
  const glm::vec3 r0 = At(f.center - f.along * (f.half.x + over), eaves + rise);
  const glm::vec3 r1 = At(f.center + f.along * (f.half.x + over), eaves + rise);
  m.SetSlot(kPaint);
  m.SetColor(kTiles);
  // The roof's lower edges hang 0.5 m out and 0.2 m below the eaves. On a house 8 m deep the slope
  // then crosses the wall plane about 0.11 m above the wall top, so no wall pokes through.
  const glm::vec3 a0 = p(-1, -1, eaves - 0.2f), a1 = p(1, -1, eaves - 0.2f), b0 = p(-1, 1, eaves - 0.2f),
                  b1 = p(1, 1, eaves - 0.2f);
  const glm::vec3 n0(-across.x, 1.0f, -across.y), n1(across.x, 1.0f, across.y);
  m.Quad(a0, a1, r1, r0, n0);
  m.Quad(b1, b0, r0, r1, n1);
  // Back from tiles to the wall's colour and slot for the gable ends, which stand in the plane of
  // the side walls, inside the overhang.
  m.SetColor(wall);
  m.SetSlot(kFacade);
  const glm::vec3 g0 = At(f.center - f.along * f.half.x - across * f.half.y, eaves);
  const glm::vec3 g1 = At(f.center - f.along * f.half.x + across * f.half.y, eaves);
  const glm::vec3 g2 = At(f.center + f.along * f.half.x - across * f.half.y, eaves);
  const glm::vec3 g3 = At(f.center + f.along * f.half.x + across * f.half.y, eaves);
  const glm::vec3 k0 = At(f.center - f.along * f.half.x, eaves + rise),
                  k1 = At(f.center + f.along * f.half.x, eaves + rise);
  m.FlatTriangle(g0, g1, k0, kPlainUv, kPlainUv, kPlainUv, glm::vec3(-f.along.x, 0, -f.along.y));
  m.FlatTriangle(g2, g3, k1, kPlainUv, kPlainUv, kPlainUv, glm::vec3(f.along.x, 0, f.along.y));
}

void CityBlocks::Build(VegetationBuilder& vegetation) {
  const bool city = level_.mode == LevelMode::City;
  if (!city && level_.mode != LevelMode::Free) return;
  const float density = std::clamp(level_.decor.buildings, 0.0f, 1.0f);
  if (density <= 0.0f) return;
  // The seed depends on the level index alone. Lots share one random stream, so adding, removing
  // or reordering a draw changes the buildings that follow.
  const uint32_t seed = static_cast<uint32_t>(level_.index) * 977u + 3u;
  WorldRandom rng(seed);
  // City blocks get a second row of lower buildings behind the street front.
  for (int pass = 0; pass < (city ? 2 : 1); ++pass)
    for (const RoadRowSet& set : rows_) {
      if (set.rows.size() < 2) continue;
      const bool inner = pass == 1;
      for (float side : {-1.0f, 1.0f}) {
        const int k = RoadRow::SideIndex(side);
        size_t r = 0;
        float s = rng.Range(0.0f, 6.0f);
        const float end = set.rows.back().s;
        while (s < end) {
          const float width = city ? rng.Range(11.0f, 26.0f) : rng.Range(8.0f, 12.0f);
          const float depth = city ? rng.Range(12.0f, 24.0f) : rng.Range(7.0f, 10.0f);
          const float gap = city ? rng.Range(0.0f, 2.5f) : rng.Range(6.0f, 30.0f);
          const float mid = s + width * 0.5f;
          // Advanced before the checks below, so a refused lot still moves the walk on and the
          // loop ends.
          s += width + gap;
          while (r + 1 < set.rows.size() && set.rows[r + 1].s <= mid) ++r;
          const RoadRow& row = set.rows[r];
          if (row.covered || row.mouth[k]) continue;
          const glm::vec2 right(row.right.x, row.right.z), along(-row.right.z, row.right.x);
          // The lot's middle seldom falls on a row, so the last row at or before it is extended in
          // a straight line: mid 47 and row.s 40 give 7 m along.
          const glm::vec2 base = XZ(row.center) + along * (mid - row.s);
          // Front lots stand 4.6 m from the road's edge, just past the 4.4 m used in Fits. With
          // depths up to 24 m they end by 28.6 m, so the inner row starts behind them at 29 m or
          // more.
          const float setback = inner ? rng.Range(29.0f, 33.0f) : city ? kPavement + 0.6f : rng.Range(8.0f, 16.0f);
          // along flips with the side so that +across always faces the street.
          Footprint f{base + right * side * (set.halfWidth + setback + depth * 0.5f),
                      along * side,
                      {width * 0.5f, depth * 0.5f}};
          // Parks and gaps in the city; villages in the country.
          const float n = Fbm(f.center.x / 260.0f, f.center.y / 260.0f, seed + 1u, 2);
          // Noise below 0.3 thins the city: density 0.8 gives a chance of 0.28 there, 0.8
          // elsewhere. In the country noise up to 0.6 gives 0, and above it density 0.2 gives 0.7.
          float chance = city ? density * (n < 0.3f ? 0.35f : 1.0f) : density * 3.5f * (n > 0.6f ? 1.0f : 0.0f);
          if (inner) chance *= 0.7f;
          if (rng.Value() >= chance) continue;
          if (!Fits(f)) continue;
          Mark(f);
          // The circle encloses the corners with 1 m to spare: half (10, 8) reserves 13.8 m.
          vegetation.Reserve(f.center, glm::length(f.half) + 1.0f);
          const Color wall = kWalls[rng.Range(0, static_cast<int>(std::size(kWalls)))];
          if (city) {
            const float d = glm::distance(f.center, downtown_);
            // 1 at downtown_, about 0.37 at 650 m and close to 0 beyond 1.5 km.
            const float core = std::exp(-(d * d) / (650.0f * 650.0f));
            const float tall = inner ? 0.6f : 1.0f;
            // With a random part of 0, a front block has 13 floors at the middle and 6 at 650 m;
            // an inner one has 7 and 3. The clamp trims the extremes, such as 17 to 15.
            const int floors =
                std::clamp(static_cast<int>(tall * (2.0f + core * 11.0f + rng.Range(-1.5f, 4.0f))), 2, 15);
            AddBlock(f, static_cast<float>(floors) * kFloor, wall, rng.Next(), !inner);
          } else {
            AddHouse(f, wall, rng.Next());
          }
        }
      }
    }
}

void CityBlocks::Emit(Transform* parent, WorldStats& stats) {
  // The material order must match enum Slot, because submesh i is drawn by material i.
  chunks_.Emit(parent, "Blocks", {PropMat(PropMaterial::Facade), PropMat(PropMaterial::Paint)}, stats);
  if (collider_->triangleCount() == 0) return;
  SceneObject* object = SceneObject::Create("BuildingsCollider");
  object->transform()->SetParent(parent, false);
  // The component shares collider_, which is not cleared here as the chunks are, so a further
  // Build would append to a mesh already in use.
  object->AddComponent<MeshCollider>()->mesh = collider_;
  stats.colliderTriangles += static_cast<int>(collider_->triangleCount());
}

}  // namespace fh::content
