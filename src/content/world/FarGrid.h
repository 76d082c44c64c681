#pragma once
// The ground away from the roads: a regular height grid over the level and a margin around it.
// Each grid point takes its height from the nearest roads (their profile at that distance,
// blended between different roads or far legs of the same road) and from the background
// mountains or hills. Points under the near-road strips are lowered beneath them, and cells
// wholly under strips are left out.
#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace fh::content {

class RoadNetwork;
class TerrainProfile;
struct RoadRowSet;

class FarGrid {
 public:
  FarGrid(const RoadNetwork& roads, const TerrainProfile& profile, float spacing, float radius);

  // Nearest roads of every grid point and the smooth heights from them.
  void Splat(const std::vector<RoadRowSet>& rows);
  // Marks the points under strips and lowers them; reachAt gives a strip's extent beyond the
  // road edge (metres, 0 where there is none).
  void Cover(const std::function<float(int line, float s, float side)>& reachAt);

  // Heights on the grid's triangles: before covering (what strips blend into) and as drawn.
  float SampleSmooth(glm::vec2 xz) const { return Sample(smooth_, xz); }
  float SampleRender(glm::vec2 xz) const { return Sample(render_, xz); }
  // Distance beyond the nearest road edge at a grid point (large when no road is near), and
  // at the grid point nearest xz (within about a grid cell of the truth).
  float EdgeDistanceAt(int i, int j) const;
  float ApproxEdgeDistance(glm::vec2 xz) const;

  // Visits every drawn triangle: corners in world space and whether it is near a road.
  void ForEachTriangle(
      const std::function<void(const glm::vec3&, const glm::vec3&, const glm::vec3&, bool near)>& visit) const;

  int columns() const { return nx_; }
  int rows() const { return nz_; }
  glm::vec3 Point(int i, int j) const;

 private:
  struct Near {
    float d2 = 1e30f;  // squared ground distance to the road point
    float s = 0.0f;
    float side = 1.0f;
    float y = 0.0f;
    float halfWidth = 0.0f;
    int line = -1;
    int key = -1;  // road and stretch, so one stretch counts once
  };
  size_t Index(int i, int j) const {
    return static_cast<size_t>(j) * static_cast<size_t>(nx_ + 1) + static_cast<size_t>(i);
  }
  void Insert(std::array<Near, 3>& list, const Near& n) const;
  float Height(size_t v, glm::vec2 xz) const;
  void Soften();
  float Sample(const std::vector<float>& h, glm::vec2 xz) const;

  const RoadNetwork& roads_;
  const TerrainProfile& profile_;
  float step_;
  float radius_;
  glm::vec2 origin_{0.0f};
  int nx_ = 0, nz_ = 0;  // cells; points are one more each way
  std::vector<std::array<Near, 3>> near_;
  std::vector<float> smooth_, render_;
  std::vector<uint8_t> covered_;
};

}  // namespace fh::content
