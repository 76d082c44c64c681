#include "content/world/FarGrid.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "content/world/RoadNetwork.h"
#include "content/world/RoadRows.h"
#include "content/world/TerrainProfile.h"

namespace fh::content {
namespace {

constexpr float kSplatSpacing = 20.0f;  // metres between road points splatted onto the grid
constexpr float kStretch = 150.0f;      // metres of road that count as one neighbour
constexpr float kNearRoad = 60.0f;      // grid triangles this close to a road edge collide
constexpr float kUnderStrip = 0.6f;     // metres the grid is kept below the strips

constexpr int kSoftenPasses = 2;
constexpr float kSoftenFrom = 45.0f;  // metres beyond the road edge where the blur begins
constexpr float kSoftenFull = 130.0f;

float SmoothStep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

FarGrid::FarGrid(const RoadNetwork& roads, const TerrainProfile& profile, float spacing, float radius)
    : roads_(roads), profile_(profile), step_(spacing), radius_(radius) {
  const glm::vec2 lo = roads.boundsMin() - glm::vec2(radius), hi = roads.boundsMax() + glm::vec2(radius);
  origin_ = glm::floor(lo / step_) * step_;
  nx_ = std::max(1, static_cast<int>(std::ceil((hi.x - origin_.x) / step_)));
  nz_ = std::max(1, static_cast<int>(std::ceil((hi.y - origin_.y) / step_)));
  const size_t points = static_cast<size_t>(nx_ + 1) * static_cast<size_t>(nz_ + 1);
  near_.assign(points, {});
  smooth_.assign(points, 0.0f);
  render_.assign(points, 0.0f);
  covered_.assign(points, 0);
}

glm::vec3 FarGrid::Point(int i, int j) const {
  return {origin_.x + static_cast<float>(i) * step_, render_[Index(i, j)], origin_.y + static_cast<float>(j) * step_};
}

void FarGrid::Insert(std::array<Near, 3>& list, const Near& n) const {
  for (Near& e : list)
    if (e.key == n.key) {
      if (n.d2 < e.d2) e = n;
      std::sort(list.begin(), list.end(), [](const Near& a, const Near& b) { return a.d2 < b.d2; });
      return;
    }
  if (n.d2 >= list[2].d2) return;
  list[2] = n;
  std::sort(list.begin(), list.end(), [](const Near& a, const Near& b) { return a.d2 < b.d2; });
}

void FarGrid::Splat(const std::vector<RoadRowSet>& rowSets) {
  const int reach = static_cast<int>(std::ceil(radius_ / step_));
  const float r2 = radius_ * radius_;
  for (const RoadRowSet& set : rowSets) {
    float last = -1e9f;
    for (size_t k = 0; k < set.rows.size(); ++k) {
      const RoadRow& row = set.rows[k];
      if (row.s - last < kSplatSpacing && k + 1 != set.rows.size()) continue;
      last = row.s;
      Near n;
      n.s = row.s;
      n.y = row.center.y;
      n.halfWidth = set.halfWidth;
      n.line = set.line;
      n.key = set.line * 100000 + static_cast<int>(row.s / kStretch);
      const int ci = static_cast<int>(std::round((row.center.x - origin_.x) / step_));
      const int cj = static_cast<int>(std::round((row.center.z - origin_.y) / step_));
      for (int j = std::max(0, cj - reach); j <= std::min(nz_, cj + reach); ++j) {
        const float dz = origin_.y + static_cast<float>(j) * step_ - row.center.z;
        for (int i = std::max(0, ci - reach); i <= std::min(nx_, ci + reach); ++i) {
          const float dx = origin_.x + static_cast<float>(i) * step_ - row.center.x;
          n.d2 = dx * dx + dz * dz;
          if (n.d2 > r2) continue;
          n.side = dx * row.right.x + dz * row.right.z >= 0.0f ? 1.0f : -1.0f;
          Insert(near_[Index(i, j)], n);
        }
      }
    }
  }
  for (int j = 0; j <= nz_; ++j)
    for (int i = 0; i <= nx_; ++i) {
      const size_t v = Index(i, j);
      smooth_[v] = Height(v, {origin_.x + static_cast<float>(i) * step_, origin_.y + static_cast<float>(j) * step_});
    }
  Soften();
  render_ = smooth_;
}

void FarGrid::Soften() {
  // Where different roads' profiles meet far from the roads the heights can jump from one
  // grid point to the next; a blur there turns sheer walls into steep slopes, and leaves the
  // ground near the roads as their profiles made it.
  std::vector<float> next(smooth_.size());
  for (int pass = 0; pass < kSoftenPasses; ++pass) {
    for (int j = 0; j <= nz_; ++j)
      for (int i = 0; i <= nx_; ++i) {
        const size_t v = Index(i, j);
        const float w = SmoothStep(kSoftenFrom, kSoftenFull, EdgeDistanceAt(i, j));
        if (w <= 0.0f) {
          next[v] = smooth_[v];
          continue;
        }
        float sum = 0.0f;
        int n = 0;
        for (int dj = -1; dj <= 1; ++dj)
          for (int di = -1; di <= 1; ++di) {
            const int x = i + di, z = j + dj;
            if (x < 0 || z < 0 || x > nx_ || z > nz_) continue;
            sum += smooth_[Index(x, z)];
            ++n;
          }
        next[v] = smooth_[v] + (sum / static_cast<float>(n) - smooth_[v]) * w;
      }
    smooth_.swap(next);
  }
}

float FarGrid::Height(size_t v, glm::vec2 xz) const {
  const auto& list = near_[v];
  const float relief = profile_.ReliefNoise(xz);
  const float background = profile_.BackgroundLevel() + relief * profile_.ReliefScale(1e4f);
  if (list[0].line < 0) return profile_.ApplyPads(xz, background);
  // The roads' say fades out towards the splat radius, where the background takes over.
  const float bgWeight = 1.0f / (radius_ * radius_ * radius_);
  float sum = background * bgWeight, weight = bgWeight;
  const Near& first = list[0];
  const float firstE = std::sqrt(first.d2) - first.halfWidth;
  for (const Near& n : list) {
    if (n.line < 0) break;
    const float e = std::sqrt(n.d2) - n.halfWidth;
    // Other stretches of the nearest road's own leg only repeat it; far legs and other roads blend.
    if (&n != &first && n.line == first.line &&
        roads_.line(n.line).ArcGap(n.s, first.s) < 2.5f * std::max(std::max(e, firstE), 0.0f) + 60.0f)
      continue;
    const float h = n.y + profile_.FarHeight(n.line, n.s, n.side, e) + relief * profile_.ReliefScale(e);
    const float fade = 1.0f - SmoothStep(0.45f * radius_, radius_, std::sqrt(n.d2));
    const float w = fade / std::pow(std::max(e, 0.5f), 3.0f);
    sum += h * w;
    weight += w;
  }
  return profile_.ApplyPads(xz, sum / weight);
}

void FarGrid::Cover(const std::function<float(int line, float s, float side)>& reachAt) {
  float maxHalf = 0.0f;
  for (const RoadLine& l : roads_.lines()) maxHalf = std::max(maxHalf, l.width * 0.5f);
  const float search = maxHalf + profile_.reach() + step_;
  for (int j = 0; j <= nz_; ++j)
    for (int i = 0; i <= nx_; ++i) {
      const size_t v = Index(i, j);
      Near& n = near_[v][0];
      if (n.line < 0 || std::sqrt(n.d2) > search + 2.0f * kSplatSpacing) continue;
      const glm::vec2 xz(origin_.x + static_cast<float>(i) * step_, origin_.y + static_cast<float>(j) * step_);
      const RoadHit hit = roads_.Nearest(xz, search);
      if (!hit) continue;
      // The exact nearest road replaces the splatted estimate.
      n.d2 = hit.distance * hit.distance;
      n.s = hit.s;
      n.side = hit.side;
      n.y = hit.point.y;
      n.line = hit.line;
      n.halfWidth = roads_.line(hit.line).width * 0.5f;
      const float e = hit.distance - n.halfWidth;
      const float reach = reachAt(hit.line, hit.s, hit.side);
      if (hit.beyondEnd) {
        // Beyond a road's end there are no strips to hide under, but the end may meet another
        // road (a T-junction): keep the grid under that road's surface.
        if (roads_.OnRoad(xz, 1.5f, roads_.count(), -1, true)) {
          covered_[v] = 1;
          render_[v] = std::min(render_[v], hit.point.y - 1.0f);
        }
        continue;
      }
      // On the road itself the grid always hides; beside it only under a strip.
      if (e > 0.0f && (reach <= 0.0f || e > reach - 1.5f)) continue;
      covered_[v] = 1;
      float lowest = profile_.Height(hit.line, hit.s, hit.side, e);
      for (float de : {-step_, step_})
        lowest = std::min(lowest, profile_.Height(hit.line, hit.s, hit.side, std::max(e + de, -1.0f)));
      float under = hit.point.y + lowest - kUnderStrip;
      for (const FlatPad& pad : profile_.pads())
        if (pad.Weight(xz) > 0.01f) under = std::min(under, pad.height - kUnderStrip);
      render_[v] = std::min(render_[v], under);
    }
}

float FarGrid::EdgeDistanceAt(int i, int j) const {
  const Near& n = near_[Index(i, j)][0];
  return n.line < 0 ? 1e9f : std::sqrt(n.d2) - n.halfWidth;
}

float FarGrid::ApproxEdgeDistance(glm::vec2 xz) const {
  const int i = std::clamp(static_cast<int>(std::round((xz.x - origin_.x) / step_)), 0, nx_);
  const int j = std::clamp(static_cast<int>(std::round((xz.y - origin_.y) / step_)), 0, nz_);
  return EdgeDistanceAt(i, j);
}

float FarGrid::Sample(const std::vector<float>& h, glm::vec2 xz) const {
  const float fx = std::clamp((xz.x - origin_.x) / step_, 0.0f, static_cast<float>(nx_) - 1e-3f);
  const float fz = std::clamp((xz.y - origin_.y) / step_, 0.0f, static_cast<float>(nz_) - 1e-3f);
  const int i = static_cast<int>(fx), j = static_cast<int>(fz);
  const float tx = fx - static_cast<float>(i), tz = fz - static_cast<float>(j);
  const float h00 = h[Index(i, j)], h10 = h[Index(i + 1, j)], h01 = h[Index(i, j + 1)], h11 = h[Index(i + 1, j + 1)];
  // The cells are split along their (i, j) - (i + 1, j + 1) diagonal, as drawn.
  if (tx >= tz) return h00 + tx * (h10 - h00) + tz * (h11 - h10);
  return h00 + tz * (h01 - h00) + tx * (h11 - h01);
}

void FarGrid::ForEachTriangle(
    const std::function<void(const glm::vec3&, const glm::vec3&, const glm::vec3&, bool near)>& visit) const {
  for (int j = 0; j < nz_; ++j)
    for (int i = 0; i < nx_; ++i) {
      const size_t v00 = Index(i, j), v10 = Index(i + 1, j), v01 = Index(i, j + 1), v11 = Index(i + 1, j + 1);
      // Cells no road reaches are left out: the mountains around already close the view.
      if (near_[v00][0].line < 0 && near_[v10][0].line < 0 && near_[v01][0].line < 0 && near_[v11][0].line < 0)
        continue;
      const glm::vec3 p00 = Point(i, j), p10 = Point(i + 1, j), p01 = Point(i, j + 1), p11 = Point(i + 1, j + 1);
      const bool near = std::min({EdgeDistanceAt(i, j), EdgeDistanceAt(i + 1, j), EdgeDistanceAt(i, j + 1),
                                  EdgeDistanceAt(i + 1, j + 1)}) < kNearRoad;
      if (!(covered_[v00] && covered_[v10] && covered_[v11])) visit(p00, p10, p11, near);
      if (!(covered_[v00] && covered_[v11] && covered_[v01])) visit(p00, p11, p01, near);
    }
}

}  // namespace fh::content
