/*
 * Scatters trees and bushes beside the roads and also builds single plants. Scatter walks the road
 * rows and proposes jittered spots, Try accepts or drops each one by chance, free space and slope,
 * and AddPlant copies a cached shape into the chunk meshes, once in full and once simplified for
 * the far view. An occupancy grid keeps plants to one per cell, also where several roads propose
 * the same ground. Reserve has to be called before Scatter, and Emit after it. The random numbers
 * come from a seed made of the level index, so a level grows the same plants for the same input.
 */
#include "content/world/Vegetation.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "content/world/RoadNetwork.h"
#include "content/world/RoadRows.h"
#include "content/world/TerrainBuilder.h"
#include "content/world/TerrainProfile.h"
#include "content/world/WorldMaterials.h"
#include "content/world/WorldRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace fh::content {
namespace {

// Plants are many small, similar meshes: chunks of a size that lets the far ones switch to
// simpler shapes (the rasteriser pays for each triangle, however small it ends up).
constexpr float kChunk = 300.0f;
// Metres from a chunk's centre to the camera beyond which its simpler version is drawn: the
// nearest plant drawn simpler is then about 120 m away.
constexpr float kFarDistance = 330.0f;
constexpr float kCell = 4.0f;       // metres per occupancy cell
constexpr float kStep = 8.0f;       // metres between candidate spots along and across the road
constexpr float kRoadClear = 2.5f;  // metres kept free beyond a road edge
constexpr float kSteepest = 0.8f;   // rise per metre above which nothing grows

const Color kBark = Color::Rgb(104, 78, 58);

float SmoothStep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

Color Shade(float k) { return Color(k, k, k, 1.0f); }

// A strip beside the road in which plants may stand, on both sides.
struct Spread {
  float minE, maxE;  // metres beyond the road edge
  float chance;      // at the road side, before the level's density
};

Spread SpreadFor(LevelMode mode) {
  switch (mode) {
    case LevelMode::Mountain:
      return {3.0f, 130.0f, 0.46f};
    case LevelMode::City:
      return {9.0f, 40.0f, 0.25f};
    case LevelMode::Free:
      return {4.0f, 220.0f, 0.36f};
    case LevelMode::Race:
      return {16.0f, 160.0f, 0.4f};
  }
  return {4.0f, 100.0f, 0.3f};
}

}  // namespace

namespace {

// The same plant seen from far off: under half the faces (no underside, fewer sides and tiers),
// the small bush left out (it covers a few pixels there).
void ShapeDistantPlant(MeshBuilder& b, FoliageKind kind, uint32_t seed) {
  // The kind doubles as the material slot, so the values of FoliageKind, the order of TreeMats and
  // the names in BuildPlant have to agree.
  b.SetSlot(static_cast<int>(kind));
  switch (kind) {
    case FoliageKind::Pine:
      b.SetColor(kBark);
      b.Frustum({0, 0, 0}, 0.26f, 0.14f, 1.9f, 3, false);
      b.SetColor(Color::White());
      b.Frustum({0, 1.3f, 0}, 2.2f, 0.0f, 3.1f, 5, false);
      b.Frustum({0, 2.9f, 0}, 1.6f, 0.0f, 4.1f, 4, false);  // the top two tiers in one, up to the same tip
      break;
    case FoliageKind::Oak:
      b.SetColor(kBark);
      b.Frustum({0, 0, 0}, 0.34f, 0.2f, 2.9f, 3, false);
      b.SetColor(Color::White());
      b.Blob({0.3f, 4.2f, -0.1f}, {2.6f, 2.3f, 2.6f}, 0, 0.22f, seed);
      break;
    case FoliageKind::BigBush:
      b.Blob({0.2f, 0.8f, 0.1f}, {1.8f, 1.15f, 1.6f}, 0, 0.25f, seed);
      break;
    case FoliageKind::SmallBush:
      break;
  }
  b.SetColor(Color::White());
}

// One plant in its own frame, untinted.
void ShapePlant(MeshBuilder& b, FoliageKind kind, uint32_t seed) {
  b.SetSlot(static_cast<int>(kind));
  const float tint = 1.0f;
  switch (kind) {
    case FoliageKind::Pine: {
      b.SetColor(kBark);
      b.Frustum({0, 0, 0}, 0.26f, 0.14f, 1.9f, 5, false);
      b.SetColor(Shade(tint));
      // The tiers overlap, covering 1.3 to 4.4, 2.9 to 5.7 and 4.4 to 7.0 m. The pine does not use
      // the seed, so its variants look alike apart from shade, scale and turn.
      b.Frustum({0, 1.3f, 0}, 2.2f, 0.0f, 3.1f, 7, true);
      b.Frustum({0, 2.9f, 0}, 1.75f, 0.0f, 2.8f, 7, false);
      b.Frustum({0, 4.4f, 0}, 1.2f, 0.0f, 2.6f, 6, false);
      break;
    }
    case FoliageKind::Oak: {
      b.SetColor(kBark);
      b.Frustum({0, 0, 0}, 0.34f, 0.2f, 2.9f, 5, false);
      b.SetColor(Shade(tint));
      b.Blob({0, 3.9f, 0}, {2.5f, 2.0f, 2.5f}, 0, 0.22f, seed);
      b.Blob({0.9f, 4.9f, -0.4f}, {1.7f, 1.5f, 1.7f}, 0, 0.25f, seed + 1);
      break;
    }
    case FoliageKind::BigBush: {
      b.SetColor(Shade(tint));
      b.Blob({0, 0.8f, 0}, {1.7f, 1.15f, 1.5f}, 0, 0.25f, seed);
      b.Blob({0.8f, 0.6f, 0.5f}, {1.1f, 0.8f, 1.0f}, 0, 0.25f, seed + 2);
      break;
    }
    case FoliageKind::SmallBush: {
      b.SetColor(Shade(tint));
      b.Blob({0, 0.45f, 0}, {0.95f, 0.6f, 0.85f}, 0, 0.3f, seed);
      break;
    }
  }
  b.SetColor(Color::White());
}

constexpr int kVariants = 4;  // shapes per kind, picked by seed

// Returns a shape from a cache that is filled on first use and kept until the program ends. The
// shape's own seed depends on kind and variant alone, so the near and far versions of an oak or
// big bush grow from the same number. Nothing locks the cache, so calls must not run on several
// threads at once.
const MeshBuilder& PlantShape(FoliageKind kind, uint32_t seed, bool distant) {
  static MeshBuilder* shapes[2][4][kVariants] = {};
  const int k = static_cast<int>(kind), v = static_cast<int>(seed % kVariants);
  MeshBuilder*& shape = shapes[distant ? 1 : 0][k][v];
  if (!shape) {
    shape = new MeshBuilder(4);
    const uint32_t shapeSeed = 1000u + static_cast<uint32_t>(k * 17 + v);
    if (distant)
      ShapeDistantPlant(*shape, kind, shapeSeed);
    else
      ShapePlant(*shape, kind, shapeSeed);
  }
  return *shape;
}

}  // namespace

void AddPlant(MeshBuilder& b, FoliageKind kind, glm::vec3 base, float yaw, float scale, uint32_t seed, bool distant) {
  const float shade = 0.86f + 0.24f * Hash01(static_cast<int>(seed), 3, 77u);
  // The seed is divided first because PlantShape takes the remainder: seed 13 gives 13 / 4 = 3 and
  // so variant 3. The scale is applied before the turn and the move, so the plant grows from its
  // foot.
  b.AppendTransformed(PlantShape(kind, seed / kVariants, distant), PoseMatrix(base, yaw) * glm::mat4(glm::mat3(scale)),
                      Color(shade, shade, shade, 1.0f));
}

SceneObject* BuildPlant(FoliageKind kind, float scale, uint32_t seed) {
  MeshBuilder b(4);
  AddPlant(b, kind, glm::vec3(0.0f), 0.0f, scale, seed);
  static const char* const kNames[4] = {"BigBush", "Pine", "Oak", "SmallBush"};
  SceneObject* root = SceneObject::Create(kNames[static_cast<int>(kind)]);
  WorldStats stats;
  const auto mats = TreeMats();
  EmitMesh(root->transform(), "Mesh", b, {mats[0], mats[1], mats[2], mats[3]}, stats);
  return root;
}

VegetationBuilder::VegetationBuilder(const LevelData& level, const RoadNetwork& roads,
                                     const std::vector<RoadRowSet>& rows, const TerrainProfile& profile,
                                     const TerrainBuilder& terrain)
    : level_(level),
      roads_(roads),
      rows_(rows),
      profile_(profile),
      terrain_(terrain),
      chunks_(kChunk, 4),
      seed_(static_cast<uint32_t>(level.index) * 131u + 7u) {
  chunks_.SetFarDistance(kFarDistance);
  // What the three shares leave over goes to small bushes; in Mountain that is 1 - 0.85 = 0.15.
  switch (level.mode) {
    case LevelMode::Mountain:
      mix_ = {0.56f, 0.17f, 0.12f};
      break;
    case LevelMode::City:
      mix_ = {0.0f, 0.55f, 0.25f};
      break;
    case LevelMode::Free:
      mix_ = {0.34f, 0.36f, 0.14f};
      break;
    case LevelMode::Race:
      mix_ = {0.42f, 0.3f, 0.14f};
      break;
  }
  // The grid reaches 30 m past the widest spread, to take in the road's own width and the jitter.
  // Try drops spots outside it.
  const float margin = SpreadFor(level.mode).maxE + 30.0f;
  origin_ = roads.boundsMin() - glm::vec2(margin);
  const glm::vec2 size = roads.boundsMax() + glm::vec2(margin) - origin_;
  cols_ = static_cast<int>(size.x / kCell) + 1;
  rows_count_ = static_cast<int>(size.y / kCell) + 1;
  taken_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_count_), 0);
}

// Keeps plants out of a circle. Plants already placed are not removed.
void VegetationBuilder::Reserve(glm::vec2 center, float radius) { reserved_.emplace_back(center, radius); }

bool VegetationBuilder::Free(glm::vec2 xz) const {
  for (const auto& [c, r] : reserved_)
    if (glm::distance(c, xz) < r) return false;
  for (const FlatPad& pad : profile_.pads())
    if (pad.Contains(xz, 5.0f)) return false;
  return !roads_.NearRoad(xz, kRoadClear);
}

FoliageKind VegetationBuilder::Pick(float r) const {
  if (r < mix_.pine) return FoliageKind::Pine;
  if (r < mix_.pine + mix_.oak) return FoliageKind::Oak;
  if (r < mix_.pine + mix_.oak + mix_.bigBush) return FoliageKind::BigBush;
  return FoliageKind::SmallBush;
}

void VegetationBuilder::Try(glm::vec2 xz, glm::vec2 across, float e, float chance) {
  const int cx = static_cast<int>((xz.x - origin_.x) / kCell), cz = static_cast<int>((xz.y - origin_.y) / kCell);
  if (cx < 0 || cz < 0 || cx >= cols_ || cz >= rows_count_) return;
  uint8_t& cell = taken_[static_cast<size_t>(cz) * static_cast<size_t>(cols_) + static_cast<size_t>(cx)];
  if (cell) return;
  // The draws below depend on the cell and the level, not on the road that proposes the spot.
  const uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u ^ seed_;
  // Forest patches and clearings, thinning out away from the road.
  const float patch = Fbm(xz.x / 130.0f, xz.y / 130.0f, seed_ + 3u, 3);
  // Patch noise scales the chance from 0.08 to 1.78. For a noise of 0.5 the factor is 0.93, and 75
  // m from the road the falloff is exp(-1) = 0.37, so a chance of 0.46 shrinks to about 0.16.
  const float forest = 0.08f + 1.7f * SmoothStep(0.38f, 0.62f, patch);
  const float falloff = e < 30.0f ? 1.0f : std::exp(-(e - 30.0f) / 45.0f);
  if (Hash01(cx, cz, h) >= chance * forest * falloff) return;
  if (!Free(xz)) return;
  const float y = terrain_.GroundHeight(xz);
  // The ground is steepest across the road (cliffs and drops): probe that way.
  if (std::abs(terrain_.GroundHeight(xz + across * 1.5f) - y) / 1.5f > kSteepest) return;
  // Marked only once a plant is certain, so a rejected spot leaves the cell open to later ones.
  cell = 1;
  const FoliageKind kind = Pick(Hash01(cx, cz, h + 1));
  const float scale = 0.85f + 0.75f * Hash01(cx, cz, h + 2);
  const float yaw = 360.0f * Hash01(cx, cz, h + 3);
  // Sunk by 0.25 m so that the foot does not hang in the air on a slope. Both versions share base,
  // size and seed, which keeps a plant in place when its chunk switches.
  const glm::vec3 base(xz.x, y - 0.25f, xz.y);
  AddPlant(chunks_.At(base), kind, base, yaw, scale, h);
  AddPlant(chunks_.FarAt(base), kind, base, yaw, scale, h, true);
}

void VegetationBuilder::Scatter() {
  const Spread spread = SpreadFor(level_.mode);
  const float chance = spread.chance * std::clamp(level_.decor.trees, 0.0f, 1.0f);
  if (chance <= 0.0f) return;
  WorldRandom rng(seed_);
  for (const RoadRowSet& set : rows_) {
    float last = -1e9f;
    for (const RoadRow& row : set.rows) {
      // Spots start at rows at least 8 m apart; covered rows are passed over. The large negative
      // start value lets the first open row through.
      if (row.s - last < kStep || row.covered) continue;
      last = row.s;
      const glm::vec3 forward(-row.right.z, 0.0f, row.right.x);
      for (float side : {-1.0f, 1.0f}) {
        for (float e = spread.minE; e < spread.maxE; e += kStep) {
          // The jitter is up to 3.6 m either way, so in Mountain, where minE is 3, a spot can fall
          // at -0.6, on the road itself. The road check in Free drops those. Both draws are made
          // whether or not a plant follows; an added draw would shift the spots after it.
          const float je = e + rng.Range(-0.45f, 0.45f) * kStep;
          const glm::vec3 p =
              row.center + row.right * side * (set.halfWidth + je) + forward * rng.Range(-0.5f, 0.5f) * kStep;
          Try({p.x, p.z}, glm::vec2(row.right.x, row.right.z) * side, je, chance);
        }
      }
    }
  }
}

// Writes out the near and far chunks that Scatter filled, with the materials in slot order.
void VegetationBuilder::Emit(Transform* parent, WorldStats& stats) {
  const auto mats = TreeMats();
  chunks_.Emit(parent, "Trees", {mats[0], mats[1], mats[2], mats[3]}, stats);
}

}  // namespace fh::content
