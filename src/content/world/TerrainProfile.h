#pragma once
// How the ground lies beside the roads of a level, by mode: on mountains a hillside rising on
// one side (the level's cliff side) and a drop into a valley on the other, closing in on both
// sides through tunnels; in the city a kerb and a pavement, then flat blocks; in the country
// and on race circuits a verge and rolling fields. Heights are metres above the road surface
// at the nearest centre-line point, as a function of e, the distance beyond the road edge.
//
// Flat pads are cut into the profile around stop buildings, so yards are level with the road.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "content/levels/LevelData.h"

namespace fh::content {

class RoadNetwork;

struct FlatPad {
  FlatPad() = default;
  // yaw in degrees: the pad's local +z faces the road, and its front edge is the road edge.
  FlatPad(glm::vec2 center, float yaw, glm::vec2 halfSize, float height, float blend = 14.0f);

  glm::vec2 center{0.0f};
  glm::vec2 halfSize{10.0f};  // metres, local x and z
  float height = 0.0f;        // world y of the pad surface
  float blend = 14.0f;        // metres over which the pad meets the natural ground
  // 1 inside, falling to 0 at `blend` beyond the edge (nothing in front of the front edge).
  float Weight(glm::vec2 xz) const;
  bool Contains(glm::vec2 xz, float margin = 0.0f) const;
  glm::vec2 Local(glm::vec2 xz) const;

 private:
  float cos_ = 1.0f, sin_ = 0.0f;
  float radius2_ = 0.0f;  // squared distance beyond which the weight is 0
};

class TerrainProfile {
 public:
  TerrainProfile(const LevelData& level, const RoadNetwork& roads);

  LevelMode mode() const { return mode_; }
  // +1 when the hillside rises on the right of the route's driving direction, -1 left.
  float cliffSide() const { return cliffSide_; }

  // Column offsets beyond the road edge for the near-road strips, metres, increasing. Equal
  // neighbours make a vertical step (kerbs).
  const std::vector<float>& Columns(float side) const { return side > 0 ? right_ : left_; }
  // How far the strips reach beyond the road edge, metres.
  float reach() const { return reach_; }
  // Height above the road at e metres beyond the edge on `side` of line `line` at arc s.
  // `column` picks the upper step of a vertical pair (the kerb top), else the lower.
  float Height(int line, float s, float side, float e, bool upperStep = false) const;
  // The height the far grid takes at e: as Height, but without raised pavements (a coarse grid
  // point on a pavement would lift its triangles over the road next to it).
  float FarHeight(int line, float s, float side, float e) const;

  // Far from roads: the background height at a ground point (world y), and its level
  // without relief.
  float Background(glm::vec2 xz) const;
  float BackgroundLevel() const;
  // Extra relief of the far field, metres: a noise in -1..1 at a point, scaled by an
  // amplitude that fades in with the distance e from the road.
  float ReliefNoise(glm::vec2 xz) const;
  float ReliefScale(float e) const;
  float Relief(glm::vec2 xz, float e) const { return ReliefNoise(xz) * ReliefScale(e); }

  // Pads: the world height with every pad applied to a natural height h at xz.
  float ApplyPads(glm::vec2 xz, float h) const;
  const std::vector<FlatPad>& pads() const { return pads_; }
  void AddPad(const FlatPad& pad) { pads_.push_back(pad); }

  // 0..1 along the tunnels of the route (1 inside, easing out over 40 m beyond the portals).
  float TunnelBlend(int line, float s) const;
  struct Span {
    float a, b;  // arc length of the portals along the route
  };
  const std::vector<Span>& tunnels() const { return tunnels_; }

 private:
  float Variation(int line, float s) const;
  void TabulateVariation(const RoadNetwork& roads);
  float MountainHigh(float e, float k) const;
  float MountainLow(float e, float k) const;
  float Country(float e) const;

  LevelMode mode_;
  float cliffSide_ = 1.0f;
  float meanRoadY_ = 0.0f;
  uint32_t seed_ = 1;
  std::vector<float> left_, right_;
  float reach_ = 0.0f;
  std::vector<FlatPad> pads_;
  std::vector<Span> tunnels_;
  std::vector<std::vector<float>> variation_;  // per line, every kVariationStep metres
};

}  // namespace fh::content
