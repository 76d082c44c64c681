/*
 * Builds a tube, a rock shell around it, two portals and ceiling lamps for each tunnel span of the
 * terrain profile. Tunnel sweeps one fixed cross-section along the road rows inside the span,
 * joining each pair of neighbouring rows with quads. Everything visible goes into one mesh with
 * three slots, while the inner tube's quads are also copied into a collision mesh. The rows are
 * taken in their stored order, so they have to run along the route by rising s.
 */
#include "content/world/Tunnels.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <string>

#include "content/world/RoadRows.h"
#include "content/world/TerrainProfile.h"
#include "content/world/WorldMaterials.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TriangleMesh.h"

namespace fh::content {
namespace {

// The order has to match the material list given to EmitMesh in Tunnel: paint, cliff, lamp.
enum Slot { kConcrete, kRock, kLamp, kSlotCount };

constexpr float kWall = 4.6f;        // metres of straight wall before the vault starts
constexpr float kMargin = 0.7f;      // metres between the road edge and the wall
constexpr float kVaultRise = 0.45f;  // vault height over half width
constexpr int kVaultSegments = 8;
constexpr float kShell = 1.4f;      // the rock shell's size over the tube's
constexpr float kLampStep = 12.0f;  // metres between ceiling lamps
constexpr float kRockUv = 1.0f / 7.0f;

// The tube's cross-section, from the left foot over the vault to the right foot: x across, y up.
std::vector<glm::vec2> Section(float halfWidth) {
  // Gives 11 points: a foot, nine points over the vault, a foot. The feet lie 0.1 m below the road
  // so that no gap shows there. With a half width of 5, w is 5.7 and the crown is at 4.6 + 5.7 *
  // 0.45 = 7.165 m.
  std::vector<glm::vec2> out;
  const float w = halfWidth + kMargin;
  out.emplace_back(-w, -0.1f);
  for (int i = 0; i <= kVaultSegments; ++i) {
    const float a = glm::pi<float>() * (1.0f - static_cast<float>(i) / kVaultSegments);
    out.emplace_back(std::cos(a) * w, kWall + std::sin(a) * w * kVaultRise);
  }
  out.emplace_back(w, -0.1f);
  return out;
}

struct Frame {
  glm::vec3 center, right;
  glm::vec3 At(glm::vec2 p) const { return center + right * p.x + glm::vec3(0, p.y, 0); }
};

// Where a ray from the section's middle through p leaves the portal's rock face.
glm::vec2 OnPortalEdge(glm::vec2 p, float halfWidth, float height) {
  // The nearest border the ray meets wins; the 1e-4 limits avoid dividing by almost zero. The left
  // foot (-5.7, -0.1) would reach the side at 5.26 times its distance but the bottom at 1.31
  // times, so it lands at about (-7.5, -1). A point equal to c has no direction and must not be
  // passed.
  const glm::vec2 c(0.0f, kWall * 0.6f);
  const glm::vec2 d = glm::normalize(p - c);
  float t = 1e9f;
  if (std::abs(d.x) > 1e-4f) t = std::min(t, (d.x > 0 ? halfWidth - c.x : -halfWidth - c.x) / d.x);
  if (d.y > 1e-4f) t = std::min(t, (height - c.y) / d.y);
  if (d.y < -1e-4f) t = std::min(t, (-1.0f - c.y) / d.y);
  return c + d * t;
}

void Portal(MeshBuilder& b, const Frame& f, const std::vector<glm::vec2>& arch, glm::vec3 facing) {
  b.SetSlot(kRock);
  b.SetColor(Color(0.85f, 0.85f, 0.85f, 1.0f));
  constexpr float kHalf = 30.0f, kHeight = 26.0f;
  // Each arch edge is stretched outwards to the rectangle's border, which leaves the opening
  // itself free.
  for (size_t j = 0; j + 1 < arch.size(); ++j) {
    const glm::vec2 a = arch[j], c = arch[j + 1];
    const glm::vec2 qa = OnPortalEdge(a, kHalf, kHeight), qc = OnPortalEdge(c, kHalf, kHeight);
    b.Quad(f.At(a), f.At(c), f.At(qc), f.At(qa), a * kRockUv, c * kRockUv, qc * kRockUv, qa * kRockUv, facing);
  }
}

void Tunnel(const RoadRowSet& route, float a, float bEnd, int index, Transform* parent, WorldStats& stats) {
  const std::vector<glm::vec2> section = Section(route.halfWidth);
  std::vector<glm::vec2> shell;
  for (const glm::vec2& p : section) shell.emplace_back(p.x * kShell, p.y < 0 ? -0.5f : p.y * kShell + 0.6f);
  std::vector<Frame> frames;
  for (const RoadRow& row : route.rows)
    if (row.s >= a - 0.5f && row.s <= bEnd + 0.5f) frames.push_back({row.center, row.right});
  // One row cannot span a piece of tube, so such a tunnel gets no object at all, though its number
  // is still used up.
  if (frames.size() < 2) return;
  MeshBuilder m(kSlotCount);
  auto collider = std::make_shared<TriangleMesh>();
  float nextLamp = a + kLampStep * 0.5f;
  for (size_t i = 0; i + 1 < frames.size(); ++i) {
    const Frame& f0 = frames[i];
    const Frame& f1 = frames[i + 1];
    for (size_t j = 0; j + 1 < section.size(); ++j) {
      const glm::vec2 p = section[j], q = section[j + 1];
      const glm::vec2 mid = (p + q) * 0.5f;
      // The tube faces its axis; the shell faces out.
      const glm::vec3 inward = -(f0.right * mid.x + glm::vec3(0, mid.y - kWall * 0.5f, 0));
      m.SetSlot(kConcrete);
      m.SetColor(j == 0 || j + 2 == section.size() ? Color::Rgb(150, 150, 146) : Color::Rgb(196, 194, 186));
      m.Quad(f0.At(p), f0.At(q), f1.At(q), f1.At(p), inward);
      // The collider gets its own four corners per quad, from the tube and not from the shell or
      // the portals.
      const auto base = static_cast<uint32_t>(collider->vertices.size());
      collider->vertices.insert(collider->vertices.end(), {f0.At(p), f0.At(q), f1.At(q), f1.At(p)});
      collider->indices.insert(collider->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      const glm::vec2 sp = shell[j], sq = shell[j + 1];
      m.SetSlot(kRock);
      m.SetColor(Color(0.8f, 0.8f, 0.8f, 1.0f));
      // Both ends are measured along the first frame's forward direction, so the rock texture
      // keeps its scale of one unit per 7 m along the piece.
      const float along0 = glm::dot(f0.center, glm::vec3(-f0.right.z, 0, f0.right.x)) * kRockUv;
      const float along1 = glm::dot(f1.center, glm::vec3(-f0.right.z, 0, f0.right.x)) * kRockUv;
      m.Quad(f0.At(sp), f0.At(sq), f1.At(sq), f1.At(sp), {along0, sp.y * kRockUv}, {along0, sq.y * kRockUv},
             {along1, sq.y * kRockUv}, {along1, sp.y * kRockUv}, -inward);
    }
  }
  // Ceiling lamps.
  m.SetSlot(kLamp);
  m.SetColor(Color::White());
  const float top = kWall + (route.halfWidth + kMargin) * kVaultRise - 0.15f;
  for (const RoadRow& row : route.rows) {
    if (row.s < nextLamp || row.s > bEnd) continue;
    // Lamps can hang at road rows only, so the next one is counted from the row used, not from the
    // ideal spot. With rows each 5 m and a tunnel from 100, they come at 110 and 125.
    nextLamp = row.s + kLampStep;
    for (float x : {-2.0f, 2.0f}) {
      const glm::vec3 c = row.center + row.right * x + glm::vec3(0, top - std::abs(x) * 0.2f, 0);
      const glm::vec3 f(-row.right.z, 0, row.right.x);
      m.Quad(c - row.right * 0.3f - f * 0.8f, c + row.right * 0.3f - f * 0.8f, c + row.right * 0.3f + f * 0.8f,
             c - row.right * 0.3f + f * 0.8f, {0, -1, 0});
    }
  }
  const glm::vec3 forward0(-frames.front().right.z, 0, frames.front().right.x);
  const glm::vec3 forward1(-frames.back().right.z, 0, frames.back().right.x);
  // The portals face away from the tube at either end, and must be added before the builder is
  // moved into EmitMesh.
  Portal(m, frames.front(), section, -forward0);
  Portal(m, frames.back(), section, forward1);
  SceneObject* tunnel = SceneObject::Create("Tunnel " + std::to_string(index));
  tunnel->transform()->SetParent(parent, false);
  EmitMesh(tunnel->transform(), "Mesh", std::move(m),
           {PropMat(PropMaterial::Paint), EnvMat(EnvMaterial::Cliff), PropMat(PropMaterial::Lamp)}, stats);
  SceneObject* walls = SceneObject::Create("TunnelCollider");
  walls->transform()->SetParent(tunnel->transform(), false);
  walls->AddComponent<MeshCollider>()->mesh = collider;
  stats.colliderTriangles += static_cast<int>(collider->triangleCount());
}

}  // namespace

void BuildTunnels(const TerrainProfile& profile, const RoadRowSet& route, Transform* parent, WorldStats& stats) {
  int index = 0;
  for (const TerrainProfile::Span& span : profile.tunnels()) Tunnel(route, span.a, span.b, index++, parent, stats);
}

}  // namespace fh::content
