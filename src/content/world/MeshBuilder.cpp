/*
 * Collects simple solids into one vertex list plus a list of triangle indices per slot, and turns
 * them into a mesh with one triangle list for each slot. Shapes are given in local coordinates and
 * mapped by the current transform as their vertices are stored, so stored vertices are already in
 * the mesh's space. Callers set the transform, slot, colour and UV scale first, and these apply to
 * what is added afterwards. The larger solids reduce to flat triangles, quads or shared smooth
 * vertices, and each face is turned by an outward hint, so corner order rarely matters to the
 * caller. Builders can also be merged into one another.
 */
#include "content/world/MeshBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "content/world/WorldRandom.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/render/Mesh.h"

namespace fh::content {
namespace {

float Angle(int i, int segments) { return glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments); }

// Returns the fallback for a vector too short to divide by its length, which keeps NaNs out of the
// normals.
glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback = {0, 1, 0}) {
  const float len = glm::length(v);
  return len > 1e-9f ? v / len : fallback;
}

}  // namespace

// Turns about the object's own origin first and then moves it. Yaw 90 takes +Z to +X.
glm::mat4 PoseMatrix(glm::vec3 position, float yawDegrees) {
  return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yawDegrees), glm::vec3(0, 1, 0));
}

// At least one slot exists whatever number is asked for, so slot 0 can be used without a check.
MeshBuilder::MeshBuilder(int slots) : indices_(static_cast<size_t>(std::max(slots, 1))) {}

void MeshBuilder::SetTransform(const glm::mat4& m) {
  transform_ = m;
  // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching X by 2
  // turns the normal (1, 1, 0) into (0.5, 1, 0) before normalizing. The matrix must therefore be
  // invertible.
  normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(m)));
  // An exact match lets Map and MapNormal skip the multiplication altogether.
  identity_ = m == glm::mat4(1.0f);
}

void MeshBuilder::SetSlot(int slot) {
  // The assert reports a bad slot in debug builds. With asserts compiled out, the clamp keeps the
  // index inside indices_.
  assert(slot >= 0 && slot < slotCount() && "MeshBuilder::SetSlot: slot out of range");
  slot_ = std::clamp(slot, 0, slotCount() - 1);
}

glm::vec3 MeshBuilder::Map(glm::vec3 p) const { return identity_ ? p : glm::vec3(transform_ * glm::vec4(p, 1.0f)); }
glm::vec3 MeshBuilder::MapNormal(glm::vec3 n) const { return identity_ ? n : SafeNormalize(normalMatrix_ * n); }

// Stores a point and normal that are already mapped, with the current colour. Shapes that map
// their corners themselves call this; going through Vertex instead would apply the transform
// twice.
uint32_t MeshBuilder::Push(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  vertices_.push_back({p, n, uv, color_});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

uint32_t MeshBuilder::Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) { return Push(Map(p), MapNormal(n), uv); }

// Takes the corner order as given, with no facing check, and adds to the current slot only.
void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  auto& list = indices_[static_cast<size_t>(slot_)];
  list.push_back(a);
  list.push_back(b);
  list.push_back(c);
}

// Orders the corners so that cross(b - a, c - a) points to the `outward` side. It reads stored
// positions, so `outward` must already be in mapped space, unlike the hint given to Quad or
// FlatTriangle.
void MeshBuilder::Facing(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
  const glm::vec3 n = glm::cross(vertices_[b].p - vertices_[a].p, vertices_[c].p - vertices_[a].p);
  if (glm::dot(n, n) < 1e-12f) return;  // degenerate (a pole, a collapsed edge)
  if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
  Triangle(a, b, c);
}

void MeshBuilder::FlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
  // The texture is projected from above, using local x and z before the transform, so it moves
  // along with the shape.
  FlatTriangle(a, b, c, glm::vec2(a.x, a.z) * uvScale_, glm::vec2(b.x, b.z) * uvScale_, glm::vec2(c.x, c.z) * uvScale_,
               outward);
}

void MeshBuilder::FlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                               glm::vec3 outward) {
  a = Map(a);
  b = Map(b);
  c = Map(c);
  outward = MapNormal(outward);
  // Facing is decided after mapping, so even a mirroring transform ends up with its faces outward.
  // The limit applies to the squared length, so a triangle is dropped when its cross product is
  // shorter than 1e-6.
  glm::vec3 n = glm::cross(b - a, c - a);
  if (glm::dot(n, n) < 1e-12f) return;
  if (glm::dot(n, outward) < 0.0f) {
    std::swap(b, c);
    // Each UV has to travel with its corner, or the texture would be sheared on flipped triangles.
    std::swap(ub, uc);
    n = -n;
  }
  n = SafeNormalize(n, outward);
  // Three new vertices per triangle, shared with no neighbour, give the hard edges of flat
  // shading.
  const uint32_t i = Push(a, n, ua), j = Push(b, n, ub), k = Push(c, n, uc);
  Triangle(i, j, k);
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
  // Stretches the texture once over the quad whatever its size; uvScale_ plays no part here.
  Quad(a, b, c, d, glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1), outward);
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                       glm::vec2 ud, glm::vec3 outward) {
  a = Map(a);
  b = Map(b);
  c = Map(c);
  d = Map(d);
  outward = MapNormal(outward);
  // The corners must run around the edge. Crossing the diagonals still gives a normal when two
  // neighbouring corners coincide, while a quad collapsed to a line yields zero and is dropped.
  glm::vec3 n = glm::cross(c - a, d - b);
  if (glm::dot(n, n) < 1e-12f) return;
  const bool flip = glm::dot(n, outward) < 0.0f;
  n = SafeNormalize(flip ? -n : n, outward);
  const uint32_t i = Push(a, n, ua), j = Push(b, n, ub), k = Push(c, n, uc), l = Push(d, n, ud);
  if (flip) {
    // Both orders split along the a-c diagonal, so a bent quad has the same shape whichever way it
    // is turned.
    Triangle(i, l, k);
    Triangle(i, k, j);
  } else {
    Triangle(i, j, k);
    Triangle(i, k, l);
  }
}

void MeshBuilder::Box(glm::vec3 center, glm::vec3 size, unsigned faces) {
  // The absolute value keeps lo below hi when a size is negative, so the face directions stay
  // true.
  const glm::vec3 h = glm::abs(size) * 0.5f;
  const glm::vec3 lo = center - h, hi = center + h;
  const glm::vec2 s = uvScale_;
  // Corners: x from lo/hi, y, z.
  auto p = [&](int x, int y, int z) { return glm::vec3(x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z); };
  // Only the faces set in the mask are made, so hidden sides can be left out. Side UVs grow with
  // the size: a 4 m wall at a scale of 0.5 runs from 0 to 2. The corner lists do not all wind the
  // same way; Quad sorts that out.
  if (faces & kLeft)
    Quad(p(0, 0, 1), p(0, 0, 0), p(0, 1, 0), p(0, 1, 1), {0, 0}, {size.z * s.x, 0}, {size.z * s.x, size.y * s.y},
         {0, size.y * s.y}, {-1, 0, 0});
  if (faces & kRight)
    Quad(p(1, 0, 0), p(1, 0, 1), p(1, 1, 1), p(1, 1, 0), {0, 0}, {size.z * s.x, 0}, {size.z * s.x, size.y * s.y},
         {0, size.y * s.y}, {1, 0, 0});
  if (faces & kBack)
    Quad(p(0, 0, 0), p(1, 0, 0), p(1, 1, 0), p(0, 1, 0), {0, 0}, {size.x * s.x, 0}, {size.x * s.x, size.y * s.y},
         {0, size.y * s.y}, {0, 0, -1});
  if (faces & kFront)
    Quad(p(1, 0, 1), p(0, 0, 1), p(0, 1, 1), p(1, 1, 1), {0, 0}, {size.x * s.x, 0}, {size.x * s.x, size.y * s.y},
         {0, size.y * s.y}, {0, 0, 1});
  if (faces & kTop)
    Quad(p(0, 1, 0), p(1, 1, 0), p(1, 1, 1), p(0, 1, 1), {0, 0}, {size.x * s.x, 0}, {size.x * s.x, size.z * s.x},
         {0, size.z * s.x}, {0, 1, 0});
  if (faces & kBottom)
    Quad(p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1), {0, 0}, {size.x * s.x, 0}, {size.x * s.x, size.z * s.x},
         {0, size.z * s.x}, {0, -1, 0});
}

// `base` is the centre of the underside, which gets no face. The back is the -Z side. With one top
// height at zero, that upright face collapses to a line and Quad drops it, leaving a plain ramp.
void MeshBuilder::Wedge(glm::vec3 base, glm::vec2 sizeXZ, float backTop, float frontTop) {
  const float hx = sizeXZ.x * 0.5f, hz = sizeXZ.y * 0.5f;
  const float y0 = base.y;
  const glm::vec3 b0 = base + glm::vec3(-hx, 0, -hz), b1 = base + glm::vec3(hx, 0, -hz);
  const glm::vec3 b2 = base + glm::vec3(hx, 0, hz), b3 = base + glm::vec3(-hx, 0, hz);
  const glm::vec3 t0(b0.x, y0 + backTop, b0.z), t1(b1.x, y0 + backTop, b1.z);
  const glm::vec3 t2(b2.x, y0 + frontTop, b2.z), t3(b3.x, y0 + frontTop, b3.z);
  Quad(b0, b1, t1, t0, {0, 0, -1});
  Quad(b2, b3, t3, t2, {0, 0, 1});
  Quad(b3, b0, t0, t3, {-1, 0, 0});
  Quad(b1, b2, t2, t1, {1, 0, 0});
  Quad(t0, t1, t2, t3, {0, 1, 0});
}

void MeshBuilder::GableRoof(glm::vec3 base, glm::vec2 sizeXZ, float rise, float overhang) {
  // The overhang widens the roof on all four sides, but the eaves stay at base.y and the ridge at
  // `rise`, so a larger overhang makes the slopes shallower. The ridge runs along Z.
  const float hx = sizeXZ.x * 0.5f + overhang, hz = sizeXZ.y * 0.5f + overhang;
  const glm::vec3 l0 = base + glm::vec3(-hx, 0, -hz), l1 = base + glm::vec3(-hx, 0, hz);
  const glm::vec3 r0 = base + glm::vec3(hx, 0, -hz), r1 = base + glm::vec3(hx, 0, hz);
  const glm::vec3 k0 = base + glm::vec3(0, rise, -hz), k1 = base + glm::vec3(0, rise, hz);
  // The hint is the slope's true normal. With a width of 6, an overhang of 0.5 and a rise of 2, hx
  // is 3.5 and the slope runs along (3.5, 2), which is perpendicular to (-2, 3.5).
  Quad(l0, l1, k1, k0, {-rise, hx, 0});
  Quad(r1, r0, k0, k1, {rise, hx, 0});
  FlatTriangle(l0, k0, r0, {0, 0, -1});
  FlatTriangle(r1, k1, l1, {0, 0, 1});
  // Closes the underside, which shows from below wherever the roof overhangs.
  Quad(l0, r0, r1, l1, {0, -1, 0});
}

// Unit circle points for a segment count, computed once.
const std::vector<glm::vec2>& Circle(int segments) {
  // The outer vector is sized once and never grows, so a returned reference stays valid while
  // other tables are filled.
  static std::vector<std::vector<glm::vec2>> tables(65);
  if (segments >= static_cast<int>(tables.size())) segments = static_cast<int>(tables.size()) - 1;
  auto& t = tables[static_cast<size_t>(segments)];
  // Points run from +Z towards +X as (sin, cos), with a last one that closes the circle.
  if (t.empty())
    for (int i = 0; i <= segments; ++i) t.emplace_back(std::sin(Angle(i, segments)), std::cos(Angle(i, segments)));
  return t;
}

void MeshBuilder::Ring(glm::vec3 base, float radius, float y, int segments, std::vector<glm::vec3>& out) const {
  // `out` is overwritten, not extended. It receives one point per segment without the closing one,
  // so callers wrap round with a modulo.
  out.clear();
  const auto& circle = Circle(segments);
  for (int i = 0; i < segments; ++i) {
    const glm::vec2 c = circle[static_cast<size_t>(i)];
    out.push_back(base + glm::vec3(c.x * radius, y, c.y * radius));
  }
}

void MeshBuilder::Cylinder(glm::vec3 base, float radius, float height, int segments, bool caps, bool smooth) {
  Frustum(base, radius, radius, height, segments, caps, smooth);
}

void MeshBuilder::Frustum(glm::vec3 base, float r0, float r1, float height, int segments, bool caps, bool smooth) {
  segments = std::max(segments, 3);
  std::vector<glm::vec3> bottom, top;
  Ring(base, r0, 0.0f, segments, bottom);
  Ring(base, r1, height, segments, top);
  // Upward tilt of the side normals. For radii 2 and 1 over a height of 4 it is 0.25, and (1,
  // 0.25) is perpendicular to the side's direction (-1, 4). The floor on the height avoids a
  // division by zero.
  const float slope = (r0 - r1) / std::max(height, 1e-4f);
  const float circumference = glm::two_pi<float>() * std::max(r0, r1);
  if (smooth) {
    std::vector<uint32_t> lo, hi;
    // One column more than there are segments: the last lies on the first but carries the full u,
    // so the texture does not run backwards across the closing face.
    for (int i = 0; i <= segments; ++i) {
      const float a = Angle(i, segments);
      const glm::vec3 n = SafeNormalize(glm::vec3(std::sin(a), slope, std::cos(a)));
      const float u = circumference * uvScale_.x * static_cast<float>(i) / static_cast<float>(segments);
      lo.push_back(Vertex(bottom[static_cast<size_t>(i % segments)], n, {u, 0.0f}));
      hi.push_back(Vertex(top[static_cast<size_t>(i % segments)], n, {u, height * uvScale_.y}));
    }
    for (int i = 0; i < segments; ++i) {
      const uint32_t a = lo[static_cast<size_t>(i)], b = lo[static_cast<size_t>(i + 1)];
      const uint32_t c = hi[static_cast<size_t>(i + 1)], d = hi[static_cast<size_t>(i)];
      const float mid = Angle(i, segments) + glm::pi<float>() / static_cast<float>(segments);
      // Facing compares with stored positions, so the hint is mapped here. The flat branch below
      // passes its hint unmapped, because Quad and FlatTriangle map it themselves.
      const glm::vec3 out = MapNormal(glm::vec3(std::sin(mid), slope, std::cos(mid)));
      Facing(a, b, c, out);
      // On a cone c and d coincide at the tip, and Facing drops this triangle.
      Facing(a, c, d, out);
    }
  } else {
    for (int i = 0; i < segments; ++i) {
      const size_t j = static_cast<size_t>((i + 1) % segments), k = static_cast<size_t>(i);
      // Half a step on from the corner is the middle of the face, the direction it looks in.
      const float a = Angle(i, segments) + glm::pi<float>() / static_cast<float>(segments);
      const glm::vec3 out(std::sin(a), slope, std::cos(a));
      if (r1 <= 1e-4f)
        FlatTriangle(bottom[k], bottom[j], top[k], out);
      else
        Quad(bottom[k], bottom[j], top[j], top[k], out);
    }
  }
  if (!caps) return;
  const glm::vec3 up(0, 1, 0);
  // Each cap is a fan from corner 0, so 8 segments make 6 triangles. A cone's tip gets no top cap.
  for (int i = 1; i + 1 < segments; ++i) {
    const size_t a = 0, b = static_cast<size_t>(i), c = static_cast<size_t>(i + 1);
    FlatTriangle(bottom[a], bottom[b], bottom[c], -up);
    if (r1 > 1e-4f) FlatTriangle(top[a], top[b], top[c], up);
  }
}

void MeshBuilder::Pipe(glm::vec3 a, glm::vec3 b, float radius, int segments, bool caps) {
  const glm::vec3 d = b - a;
  const float length = glm::length(d);
  // Ends this close together give no usable direction, so nothing is drawn.
  if (length < 1e-4f) return;
  const glm::vec3 y = d / length;
  // The helper must not be nearly parallel to the pipe, or the cross product would shrink towards
  // zero. Steep pipes therefore use X in place of Y.
  const glm::vec3 helper = std::abs(y.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 x = glm::normalize(glm::cross(helper, y));
  const glm::vec3 z = glm::cross(x, y);
  // Local Y runs from a to b, so an upright cylinder standing on the origin becomes the pipe.
  glm::mat4 local(1.0f);
  local[0] = glm::vec4(x, 0.0f);
  local[1] = glm::vec4(y, 0.0f);
  local[2] = glm::vec4(z, 0.0f);
  local[3] = glm::vec4(a, 1.0f);
  const glm::mat4 saved = transform_;
  SetTransform(saved * local);
  Cylinder(glm::vec3(0.0f), radius, length, segments, caps, true);
  // Restoring through SetTransform also recomputes the normal matrix and the identity flag, which
  // assigning transform_ alone would leave stale.
  SetTransform(saved);
}

namespace {

struct Ico {
  std::vector<glm::vec3> v;
  std::vector<glm::ivec3> f;
};

// The unit icosahedron subdivided `detail` times, made once per detail level.
const Ico& Icosphere(int detail) {
  static Ico levels[3];
  // Detail is limited to 0..2, which gives 20, 80 or 320 faces.
  detail = std::clamp(detail, 0, 2);
  Ico& ico = levels[detail];
  if (!ico.v.empty()) return ico;
  // The golden ratio, which places these twelve corners at equal distances from their neighbours.
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::vector<glm::vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  std::vector<glm::ivec3> f = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                               {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                               {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  for (auto& p : v) p = glm::normalize(p);
  for (int level = 0; level < detail; ++level) {
    std::vector<glm::ivec3> next;
    next.reserve(f.size() * 4);
    for (const auto& tri : f) {
      const int a = tri.x, b = tri.y, c = tri.z;
      // Midpoints are pushed out onto the unit sphere. Each triangle adds its own three, so a
      // shared edge gets its midpoint twice: level 1 has 12 + 60 = 72 points, not 42.
      v.push_back(glm::normalize(v[static_cast<size_t>(a)] + v[static_cast<size_t>(b)]));
      const int ab = static_cast<int>(v.size()) - 1;
      v.push_back(glm::normalize(v[static_cast<size_t>(b)] + v[static_cast<size_t>(c)]));
      const int bc = ab + 1;
      v.push_back(glm::normalize(v[static_cast<size_t>(c)] + v[static_cast<size_t>(a)]));
      const int ca = ab + 2;
      next.push_back({a, ab, ca});
      next.push_back({b, bc, ab});
      next.push_back({c, ca, bc});
      next.push_back({ab, bc, ca});
    }
    f = std::move(next);
  }
  ico.v = std::move(v);
  ico.f = std::move(f);
  return ico;
}

}  // namespace

void MeshBuilder::Blob(glm::vec3 center, glm::vec3 scale, int detail, float jitter, uint32_t seed) {
  const Ico& ico = Icosphere(detail);
  const auto& v = ico.v;
  const auto& f = ico.f;
  // Jitter by direction so shared corners (duplicated at split edges) move together.
  auto displaced = [&](glm::vec3 p) {
    // Adding 100.5 keeps the value positive, so the cast rounds to the nearest step, and both
    // copies of a midpoint get the same key. Each axis spans 36..164, so a stride of 131 keeps
    // different x and z pairs apart.
    const int qx = static_cast<int>(p.x * 64.0f + 100.5f), qy = static_cast<int>(p.y * 64.0f + 100.5f);
    const int qz = static_cast<int>(p.z * 64.0f + 100.5f);
    // Moves the corner in or out along its own direction: a hash of 0.75 with a jitter of 0.2
    // gives 1 + 0.2 * 0.5 = 1.1. The same seed gives the same shape.
    const float k = 1.0f + jitter * (Hash01(qx + qz * 131, qy, seed) * 2.0f - 1.0f);
    return center + p * scale * k;
  };
  for (const auto& tri : f) {
    const glm::vec3 a = displaced(v[static_cast<size_t>(tri.x)]);
    const glm::vec3 b = displaced(v[static_cast<size_t>(tri.y)]);
    const glm::vec3 c = displaced(v[static_cast<size_t>(tri.z)]);
    // The direction from the centre to the face serves as the outward hint, which suits jitter
    // small enough to keep the blob round.
    const glm::vec3 mid = (a + b + c) / 3.0f;
    FlatTriangle(a, b, c, glm::vec2(a.x + a.y, a.z) * 0.5f, glm::vec2(b.x + b.y, b.z) * 0.5f,
                 glm::vec2(c.x + c.y, c.z) * 0.5f, mid - center);
  }
}

void MeshBuilder::Sphere(glm::vec3 center, float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<uint32_t> ids;
  // Rows run from the top pole to the bottom one, and each repeats its first column at the end for
  // the texture seam. 8 segments and 4 rings make 9 * 5 = 45 vertices.
  for (int r = 0; r <= rings; ++r) {
    const float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float a = Angle(s, segments);
      const glm::vec3 n(std::sin(phi) * std::sin(a), std::cos(phi), std::sin(phi) * std::cos(a));
      ids.push_back(
          Vertex(center + n * radius, n,
                 {static_cast<float>(s) / static_cast<float>(segments), 1.0f - static_cast<float>(r) / rings}));
    }
  }
  const int stride = segments + 1;
  // The vertices compared below are already mapped, so the centre has to be mapped too.
  const glm::vec3 mappedCenter = Map(center);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = ids[static_cast<size_t>(r * stride + s)], b = ids[static_cast<size_t>(r * stride + s + 1)];
      const uint32_t c = ids[static_cast<size_t>((r + 1) * stride + s + 1)],
                     d = ids[static_cast<size_t>((r + 1) * stride + s)];
      const glm::vec3 out = (vertices_[a].p + vertices_[c].p) * 0.5f - mappedCenter;
      // At each pole a whole row shares one point, so one triangle of each cell there has no area
      // and is dropped by Facing.
      Facing(a, b, c, out);
      Facing(a, c, d, out);
    }
}

void MeshBuilder::Disc(glm::vec3 center, float radius, float width, int segments) {
  // A cylinder lying along X.
  glm::mat4 local(1.0f);
  // A quarter turn that sends local Y to +X and local X to -Y. It is a pure rotation, so nothing
  // is mirrored.
  local[0] = glm::vec4(0, -1, 0, 0);
  local[1] = glm::vec4(1, 0, 0, 0);
  local[2] = glm::vec4(0, 0, 1, 0);
  // The cylinder grows from its base, so it starts half a width to the -X side to leave `center`
  // in the middle.
  local[3] = glm::vec4(center - glm::vec3(width * 0.5f, 0, 0), 1.0f);
  const glm::mat4 saved = transform_;
  SetTransform(saved * local);
  Cylinder(glm::vec3(0.0f), radius, width, segments, true, true);
  SetTransform(saved);
}

int MeshBuilder::triangleCount() const {
  size_t n = 0;
  for (const auto& list : indices_) n += list.size();
  // Three indices per triangle, summed over the slots.
  return static_cast<int>(n / 3);
}

std::shared_ptr<Mesh> MeshBuilder::TakeMesh(std::string name) {
  auto mesh = Mesh::Create(std::move(name));
  const size_t n = vertices_.size();
  std::vector<glm::vec3> positions(n), normals(n);
  std::vector<glm::vec2> uvs(n);
  std::vector<Color> colors(n);
  for (size_t i = 0; i < n; ++i) {
    const V& v = vertices_[i];
    positions[i] = v.p;
    normals[i] = v.n;
    uvs[i] = v.uv;
    colors[i] = v.color;
  }
  mesh->SetVertices(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUVs(std::move(uvs));
  mesh->SetColors(std::move(colors));
  if (indices_.size() == 1) {
    mesh->SetTriangles(indices_[0]);
    return mesh;
  }
  mesh->SetTriangles(indices_[0]);
  // Slot s becomes triangle list s of the mesh, and all the lists index the same vertex arrays.
  for (size_t s = 1; s < indices_.size(); ++s) mesh->SetTriangles(indices_[s], static_cast<int>(s));
  Clear();
  return mesh;
}

void MeshBuilder::Append(const MeshBuilder& other) {
  // The other builder's indices count from its own first vertex, so they are shifted: with 100
  // vertices already here, its index 3 becomes 103. Its vertices are copied as stored, without
  // this builder's transform. Triangles in slots this builder lacks are left out. `other` must be
  // a different builder.
  const auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
  for (size_t s = 0; s < other.indices_.size() && s < indices_.size(); ++s)
    for (uint32_t i : other.indices_[s]) indices_[s].push_back(base + i);
}

void MeshBuilder::AppendTransformed(const MeshBuilder& other, const glm::mat4& m, Color tint) {
  // `m` is applied first and this builder's transform on top, so a part can be built once and
  // stamped in many places.
  const glm::mat4 full = transform_ * m;
  const glm::mat3 rotation = glm::transpose(glm::inverse(glm::mat3(full)));
  const auto base = static_cast<uint32_t>(vertices_.size());
  for (const V& v : other.vertices_) {
    // The tint multiplies the stored colours, so white leaves them as they are.
    const Color c(v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a);
    vertices_.push_back({glm::vec3(full * glm::vec4(v.p, 1.0f)), SafeNormalize(rotation * v.n), v.uv, c});
  }
  for (size_t s = 0; s < other.indices_.size() && s < indices_.size(); ++s) {
    auto& list = indices_[s];
    // Corner order is copied unchanged, so `m` should not mirror, or the faces would turn inside
    // out.
    for (uint32_t i : other.indices_[s]) list.push_back(base + i);
  }
}

// Empties the geometry but keeps the number of slots, the current slot, the transform and the
// colour.
void MeshBuilder::Clear() {
  vertices_.clear();
  for (auto& list : indices_) list.clear();
}

}  // namespace fh::content
