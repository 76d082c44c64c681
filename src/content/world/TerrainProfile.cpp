/*
 * Turns a distance e beyond the road edge into a ground height through piecewise curves, one set
 * for each kind of level. The constructor picks the strip columns, tabulates the slow variation
 * along each line and pairs the tunnel portals; Height then reads those tables, so a query for
 * line and arc length runs no noise. Height and FarHeight answer in metres relative to the road,
 * while Background and ApplyPads work in world y, so a caller adds the road's own height before
 * applying pads. Pads are the one thing that changes after construction, and heights asked for
 * before AddPad don't include them.
 */
#include "content/world/TerrainProfile.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/world/RoadNetwork.h"
#include "content/world/WorldRandom.h"
#include "truck/ZoneTags.h"

namespace fh::content {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Needs a below b, since their difference is the divisor. The result is flat at both ends, so the
// curves joined with it show no crease.
float SmoothStep(float a, float b, float x) {
  const float t = Clamp01((x - a) / (b - a));
  return t * t * (3.0f - 2.0f * t);
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Column offsets beyond the road edge, metres.
const std::vector<float> kMountainHigh = {0.0f, 1.0f, 2.2f, 4.6f, 8.6f, 15.0f, 26.0f, 40.0f};
const std::vector<float> kMountainLow = {0.0f, 0.8f, 2.6f, 6.5f, 12.0f, 19.0f, 29.0f, 42.0f};
// Both steps are pairs of equal offsets: the kerb at 0 and the outer pavement edge at 4. Height
// tells the two columns of a pair apart by upperStep.
const std::vector<float> kCity = {0.0f, 0.0f, 4.0f, 4.0f};
const std::vector<float> kCountry = {0.0f, 1.2f, 2.4f, 4.0f, 8.0f, 14.0f, 22.0f};

constexpr float kPavement = 4.0f;        // metres of city pavement beyond the kerb
constexpr float kKerbHeight = 0.16f;     // metres above the road
constexpr float kBlockDrop = -0.08f;     // city block ground below the road
constexpr float kTunnelEase = 40.0f;     // metres beyond a portal where the hillsides open again
constexpr float kVariationStep = 10.0f;  // metres between tabulated values of the profile variation

float ReliefAmplitude(LevelMode mode) {
  switch (mode) {
    case LevelMode::Mountain:
      return 34.0f;
    case LevelMode::City:
      return 6.0f;
    case LevelMode::Free:
      return 14.0f;
    case LevelMode::Race:
      return 9.0f;
  }
  return 10.0f;
}

}  // namespace

// The radius is the half diagonal plus the blend width, which encloses every point with a weight
// above 0. Weight can then reject distant points without a rotation or a square root.
FlatPad::FlatPad(glm::vec2 c, float yaw, glm::vec2 half, float h, float b)
    : center(c), halfSize(half), height(h), blend(b) {
  cos_ = std::cos(glm::radians(yaw));
  sin_ = std::sin(glm::radians(yaw));
  const float r = glm::length(half) + b;
  radius2_ = r * r;
}

// With yaw 90 a point 1 m along world +x from the centre becomes (0, 1), which is local +z, the
// side facing the road.
glm::vec2 FlatPad::Local(glm::vec2 xz) const {
  // Local axes: x = (cos, -sin), z = (sin, cos) for a yaw about +Y.
  const glm::vec2 d = xz - center;
  return {d.x * cos_ - d.y * sin_, d.x * sin_ + d.y * cos_};
}

float FlatPad::Weight(glm::vec2 xz) const {
  const glm::vec2 d = xz - center;
  if (glm::dot(d, d) > radius2_) return 0.0f;
  const glm::vec2 l = Local(xz);
  if (l.y > halfSize.y + 0.5f) return 0.0f;  // the front edge is the road edge: nothing beyond it
  // Distances are counted only outside the rectangle, and for z only behind it. With a blend of
  // 14, a point 7 m behind the back edge gets weight 0.5.
  const float dx = std::max(std::abs(l.x) - halfSize.x, 0.0f), dz = std::max(-l.y - halfSize.y, 0.0f);
  return 1.0f - SmoothStep(0.0f, blend, std::sqrt(dx * dx + dz * dz));
}

bool FlatPad::Contains(glm::vec2 xz, float margin) const {
  const glm::vec2 l = Local(xz);
  return std::abs(l.x) <= halfSize.x + margin && std::abs(l.y) <= halfSize.y + margin;
}

TerrainProfile::TerrainProfile(const LevelData& level, const RoadNetwork& roads)
    : mode_(level.mode), seed_(static_cast<uint32_t>(level.index) * 7919u + 11u) {
  // Any value other than "left" puts the hillside on the right.
  cliffSide_ = level.decor.cliffSide == "left" ? -1.0f : 1.0f;
  switch (mode_) {
    case LevelMode::Mountain:
      right_ = cliffSide_ > 0 ? kMountainHigh : kMountainLow;
      left_ = cliffSide_ > 0 ? kMountainLow : kMountainHigh;
      break;
    case LevelMode::City:
      left_ = right_ = kCity;
      break;
    default:
      left_ = right_ = kCountry;
      break;
  }
  reach_ = std::max(left_.back(), right_.back());
  TabulateVariation(roads);
  double sum = 0.0;
  size_t n = 0;
  for (const auto& p : roads.line(0).points) sum += p.y, ++n;
  meanRoadY_ = n ? static_cast<float>(sum / static_cast<double>(n)) : 0.0f;
  // Tunnels pair up in order: the n-th entry portal with the n-th exit portal.
  const auto starts = level.ZonesTagged(zones::kTunnelStart);
  const auto ends = level.ZonesTagged(zones::kTunnelEnd);
  for (size_t i = 0; i < starts.size() && i < ends.size(); ++i) {
    const RoadHit a = roads.Nearest({starts[i]->pose.pos.x, starts[i]->pose.pos.z}, 30.0f);
    const RoadHit b = roads.Nearest({ends[i]->pose.pos.x, ends[i]->pose.pos.z}, 30.0f);
    if (a.line == 0 && b.line == 0 && b.s > a.s) tunnels_.push_back({a.s, b.s});
  }
}

void TerrainProfile::TabulateVariation(const RoadNetwork& roads) {
  for (int line = 0; line < roads.count(); ++line) {
    std::vector<float> table;
    // Runs one step past the end so that Variation has an entry on both sides of any s on the
    // line. A 95 m line gets entries at 0 to 100, and even a line of length 0 gets two.
    for (float s = 0.0f; s <= roads.line(line).length() + kVariationStep; s += kVariationStep) {
      const float n = Fbm(s / 170.0f, static_cast<float>(line) * 3.7f, seed_, 2);
      // Stretches the middle of the noise over the whole range: 0.28 and below give 0, 0.5 gives
      // 0.5, 0.72 and above give 1.
      table.push_back(Clamp01((n - 0.28f) / 0.44f));
    }
    variation_.push_back(std::move(table));
  }
}

float TerrainProfile::Variation(int line, float s) const {
  const auto& table = variation_[static_cast<size_t>(line)];
  // Stopping just short of the last entry keeps i + 1 inside the table; an s before the start or
  // past the end takes the value there.
  const float f = std::clamp(s / kVariationStep, 0.0f, static_cast<float>(table.size() - 1) - 1e-3f);
  const size_t i = static_cast<size_t>(f);
  return Lerp(table[i], table[i + 1], f - static_cast<float>(i));
}

float TerrainProfile::TunnelBlend(int line, float s) const {
  if (line != 0) return 0.0f;
  float t = 0.0f;
  for (const Span& span : tunnels_) {
    // Negative between the portals, which gives a blend of 1; 20 m outside one it gives 0.5.
    const float outside = std::max(span.a - s, s - span.b);
    t = std::max(t, 1.0f - SmoothStep(0.0f, kTunnelEase, outside));
  }
  return t;
}

// The face is 0.4 times as wide as it is high and ends at e1, so each piece starts where the last
// one stopped. With k = 0 it climbs from -0.2 at 2.2 m to 10 at 6.2 m; with k = 1 it reaches 32 at
// 15 m.
float TerrainProfile::MountainHigh(float e, float k) const {
  const float hc = 10.0f + 22.0f * k;  // the rock face, metres
  if (e < 0.0f) return -0.3f;
  if (e < 1.0f) return -0.06f - 0.06f * e;
  if (e < 2.2f) return e < 1.6f ? Lerp(-0.12f, -0.55f, (e - 1.0f) / 0.6f) : Lerp(-0.55f, -0.2f, (e - 1.6f) / 0.6f);
  const float width = 0.4f * hc;
  const float e1 = 2.2f + width;
  if (e < e1) {
    const float t = (e - 2.2f) / width;
    return -0.2f + (hc + 0.2f) * (1.0f - (1.0f - t) * (1.0f - t));
  }
  // Above the face a steep grassy hillside, flattening slowly into the mountain.
  const float upper = 0.62f * (std::min(e, 45.0f) - e1);
  return hc + upper + (e > 45.0f ? 0.5f * (std::min(e, 320.0f) - 45.0f) : 0.0f);
}

// The drop eases out of the verge and ends at -hd. With k = 0 that is -14 at 14.1 m, then the
// slope sinks to about -73 at 170 m, stays level to 230 m and climbs until 470 m.
float TerrainProfile::MountainLow(float e, float k) const {
  const float hd = 14.0f + 24.0f * k;  // depth of the drop below the road, metres
  if (e < 0.0f) return -0.3f;
  if (e < 0.8f) return -0.06f - 0.05f * e;
  const float width = 0.95f * hd;
  const float e1 = 0.8f + width;
  if (e < e1) {
    const float t = (e - 0.8f) / width;
    return -0.1f - (hd - 0.1f) * t * t * (3.0f - 2.0f * t);
  }
  // The slope goes on down to the valley floor, then rises to the mountains across.
  const float down = 0.38f * (std::min(e, 170.0f) - e1);
  const float across = e > 230.0f ? 0.55f * (std::min(e, 470.0f) - 230.0f) : 0.0f;
  return -hd - down + across;
}

float TerrainProfile::Country(float e) const {
  if (e < 0.0f) return -0.3f;
  if (e < 1.2f) return -0.04f - 0.07f * e;
  if (e < 2.4f) return Lerp(-0.12f, -0.45f, (e - 1.2f) / 1.2f);
  if (e < 4.0f) return Lerp(-0.45f, -0.15f, (e - 2.4f) / 1.6f);
  if (e < 30.0f) return Lerp(-0.15f, 0.3f, (e - 4.0f) / 26.0f);
  return 0.3f + 0.045f * (std::min(e, 420.0f) - 30.0f);
}

float TerrainProfile::Height(int line, float s, float side, float e, bool upperStep) const {
  switch (mode_) {
    case LevelMode::Mountain: {
      const float k = Variation(line, s);
      const float natural = side == cliffSide_ ? MountainHigh(e, k) : MountainLow(e, k);
      const float tunnel = TunnelBlend(line, s);
      // Inside a tunnel both sides take the tallest face, so the valley side closes as well.
      return tunnel > 0.0f ? Lerp(natural, MountainHigh(e, 1.0f), tunnel) : natural;
    }
    case LevelMode::City:
      if (e < 0.0f) return -0.3f;
      // At exactly 4 m the inner column is still pavement at 0.18 and the outer one, with
      // upperStep, is block ground at -0.08.
      if (e < kPavement || (e == kPavement && !upperStep)) {
        if (e == 0.0f && !upperStep) return -0.02f;
        return kKerbHeight + 0.02f * e / kPavement;
      }
      return kBlockDrop + (e > 150.0f ? 0.06f * (std::min(e, 500.0f) - 150.0f) : 0.0f);
    default:
      return Country(e);
  }
}

float TerrainProfile::FarHeight(int line, float s, float side, float e) const {
  // The upper bound is inclusive because Height without upperStep still returns the pavement at
  // exactly 4 m.
  if (mode_ == LevelMode::City && e >= 0.0f && e <= kPavement) return kBlockDrop;
  return Height(line, s, side, e);
}

float TerrainProfile::BackgroundLevel() const {
  switch (mode_) {
    case LevelMode::Mountain:
      return meanRoadY_ + 110.0f;
    case LevelMode::City:
      return meanRoadY_ + 20.0f;
    default:
      return meanRoadY_ + 16.0f;
  }
}

// At 400 m the relief has long reached its full amplitude, which it does at 220 m.
float TerrainProfile::Background(glm::vec2 xz) const { return BackgroundLevel() + Relief(xz, 400.0f); }

float TerrainProfile::ReliefNoise(glm::vec2 xz) const {
  return (Fbm(xz.x / 230.0f, xz.y / 230.0f, seed_ + 5u, 4) - 0.5f) * 2.0f;
}

float TerrainProfile::ReliefScale(float e) const { return ReliefAmplitude(mode_) * SmoothStep(25.0f, 220.0f, e); }

// Pads apply in the order they were added, each to the result of the ones before, so where two
// overlap at full weight the later one decides the height.
float TerrainProfile::ApplyPads(glm::vec2 xz, float h) const {
  for (const FlatPad& pad : pads_) {
    const float w = pad.Weight(xz);
    if (w > 0.0f) h = Lerp(h, pad.height, w);
  }
  return h;
}

}  // namespace fh::content
