/*
 * Builds meshes by computing vertices in code. A shape method clamps its inputs, adds vertices to
 * a local Builder, joins them by index into triangles, and ends with Finish, which moves the
 * arrays into a new Mesh. For positive sizes a triangle (a, b, c) is ordered so that cross(b - a,
 * c - a) points out of the visible side, and new geometry has to keep that order. Vertices are
 * repeated wherever a normal or uv must jump: at box edges, cap rims and the seam where a circle
 * closes. Nothing is shared between calls.
 */
#include "platform/render/ProceduralMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/Log.h"

namespace fh {
namespace {

// Accumulates vertices and triangles, then hands them to a Mesh.
struct Builder {
  // Parallel arrays: entry i of positions, normals and uvs describes one vertex, and indices holds
  // three entries per triangle. Add is what keeps the three lengths equal.
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  // Returns the new vertex's index for use in Tri. The normal is normalised here, so callers may
  // pass any length except zero, which has no direction. Arguments are taken by value, so passing
  // elements of these same arrays stays valid when push_back reallocates.
  uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    positions.push_back(p);
    normals.push_back(glm::normalize(n));
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  // Moves the arrays out, so this must be the last call on a Builder.
  std::shared_ptr<Mesh> Finish(std::string name) {
    auto m = Mesh::Create(std::move(name));
    m->SetVertices(std::move(positions));
    m->SetNormals(std::move(normals));
    m->SetUVs(std::move(uvs));
    m->SetTriangles(std::move(indices));
    return m;
  }
};

struct Face {
  glm::vec3 n, v;  // outward normal and the face's "up" axis; u = cross(n, v)
};
// The vectors are axis-aligned units, which lets Box read a face's half extents with plain dot
// products. For n = +Z and v = +Y, u = cross(n, v) is -X and cross(v, u) gives +Z back, as
// GridCell requires.
constexpr Face kBoxFaces[6] = {
    {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
};

// Grid cell (i, j) .. (i + 1, j + 1) of a (cols + 1) x (rows + 1) vertex grid, row-major in j,
// where +i runs along u and +j along v of a face whose cross(v, u) is its normal.
void GridCell(Builder& b, uint32_t base, int cols, int i, int j) {
  // Vertices per row, one more than the cells. With cols = 3 the stride is 4, so cell (1, 2)
  // starts at base + 9 and its upper neighbours are base + 13 and base + 14.
  const uint32_t stride = static_cast<uint32_t>(cols + 1);
  const uint32_t p00 = base + j * stride + i, p10 = p00 + 1, p01 = p00 + stride, p11 = p01 + 1;
  b.Tri(p00, p01, p11);
  b.Tri(p00, p11, p10);
}

// Passing i == segments gives the full turn: the same place as i = 0, but a separate vertex that
// can carry u = 1.
float Angle(int i, int segments) { return glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments); }

}  // namespace

// Each face is built flat with its own vertices, then pulled onto a rounded box if there is a
// bevel. A bevelled box has 6 x 16 vertices and 6 x 18 triangles, a plain one 6 x 4 and 6 x 2.
std::shared_ptr<Mesh> ProceduralMesh::Box(glm::vec3 size, float bevel) {
  const glm::vec3 half = glm::abs(size) * 0.5f;
  // Staying below the smallest half extent keeps the inner box from collapsing, so the grid lines
  // at -hu + bevel and hu - bevel stay in order. A size of (2, 2, 2) allows a bevel of at most
  // 0.95.
  bevel = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}) * 0.95f);
  const glm::vec3 inner = half - glm::vec3(bevel);
  Builder b;
  for (const Face& f : kBoxFaces) {
    const glm::vec3 u = glm::cross(f.n, f.v);
    const float hu = glm::dot(glm::abs(u), half), hv = glm::dot(glm::abs(f.v), half),
                hn = glm::dot(glm::abs(f.n), half);
    // Without a bevel a face is one quad; with one, a 3 x 3 grid whose outer rows round off.
    std::vector<float> su =
        bevel > 0 ? std::vector<float>{-hu, -hu + bevel, hu - bevel, hu} : std::vector<float>{-hu, hu};
    std::vector<float> sv =
        bevel > 0 ? std::vector<float>{-hv, -hv + bevel, hv - bevel, hv} : std::vector<float>{-hv, hv};
    const uint32_t base = static_cast<uint32_t>(b.positions.size());
    for (float t : sv)
      for (float s : su) {
        glm::vec3 p = f.n * hn + u * s + f.v * t;
        glm::vec3 n = f.n;
        if (bevel > 0) {
          // The nearest point of the inner box is the centre of the rounding. For size 2 and bevel
          // 0.2, corner (1, 1, 1) gives q = (0.8, 0.8, 0.8), a diagonal normal and a new position
          // of about 0.915 on each axis. Grid point (0.8, 0.8, 1) keeps its place and its flat
          // normal. Neighbouring faces reach the same result on a shared edge, so no gap opens.
          const glm::vec3 q = glm::clamp(p, -inner, inner);
          const glm::vec3 d = p - q;
          if (glm::length(d) > 1e-6f) {
            n = glm::normalize(d);
            p = q + n * bevel;
          }
        }
        // Uvs come from the flat grid position, before rounding, so they still span 0..1 on a
        // bevelled face.
        b.Add(p, n, {s / (2 * hu) + 0.5f, t / (2 * hv) + 0.5f});
      }
    const int cells = static_cast<int>(su.size()) - 1;
    for (int j = 0; j < cells; ++j)
      for (int i = 0; i < cells; ++i) GridCell(b, base, cells, i, j);
  }
  return b.Finish(bevel > 0 ? "BevelBox" : "Box");
}

// The side and the caps do not share vertices, because at the rim the normal turns from horizontal
// to vertical.
std::shared_ptr<Mesh> ProceduralMesh::Cylinder(float radius, float height, int segments, bool caps) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  Builder b;
  // One column more than there are segments: the last repeats the first with u = 1. Without it the
  // final segment would run the texture backwards from near 1 to 0.
  for (int i = 0; i <= segments; ++i) {
    const float a = Angle(i, segments);
    const glm::vec3 n{std::sin(a), 0, std::cos(a)};
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    b.Add(n * radius + glm::vec3(0, -h, 0), n, {u, 0});
    b.Add(n * radius + glm::vec3(0, h, 0), n, {u, 1});
  }
  for (int i = 0; i < segments; ++i) {
    // Columns were added as bottom, top pairs, so even indices are at the bottom and odd ones at
    // the top.
    const uint32_t b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    b.Tri(b0, t1, t0);
    b.Tri(b0, b1, t1);
  }
  if (caps) {
    for (int side = 0; side < 2; ++side) {
      const float y = side == 0 ? h : -h;
      const glm::vec3 n{0, side == 0 ? 1.0f : -1.0f, 0};
      const uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
      for (int i = 0; i <= segments; ++i) {
        const float a = Angle(i, segments);
        b.Add({std::sin(a) * radius, y, std::cos(a) * radius}, n,
              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
      }
      for (int i = 0; i < segments; ++i) {
        // Rim vertices follow the centre directly. The angle turns from +Z towards +X, so (centre,
        // r0, r1) faces up, and the lower cap swaps the last two to face down.
        const uint32_t r0 = centre + 1 + i, r1 = r0 + 1;
        if (side == 0)
          b.Tri(centre, r0, r1);
        else
          b.Tri(centre, r1, r0);
      }
    }
  }
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> ProceduralMesh::Cone(float radius, float height, int segments, bool cap) {
  segments = std::max(segments, 3);
  const float slant = std::sqrt(radius * radius + height * height);
  // Perpendicular to the slope of the side. Radius 3 and height 4 give a slant of 5 and, at angle
  // 0, the normal (0, 0.6, 0.8), at right angles to the slope direction (0, 4, -3).
  auto sideNormal = [&](float a) {
    return glm::vec3(std::sin(a) * height / slant, radius / slant, std::cos(a) * height / slant);
  };
  Builder b;
  for (int i = 0; i < segments; ++i) {
    const float a0 = Angle(i, segments), a1 = Angle(i + 1, segments), am = (a0 + a1) * 0.5f;
    const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
    const uint32_t p0 = b.Add({std::sin(a0) * radius, 0, std::cos(a0) * radius}, sideNormal(a0), {u0, 0});
    const uint32_t p1 = b.Add({std::sin(a1) * radius, 0, std::cos(a1) * radius}, sideNormal(a1), {u1, 0});
    // Each segment has its own apex vertex, with the normal of the segment's middle angle. A
    // single shared apex could hold just one normal and would shade the tip wrongly for the other
    // segments.
    const uint32_t apex = b.Add({0, height, 0}, sideNormal(am), {(u0 + u1) * 0.5f, 1});
    b.Tri(p0, p1, apex);
  }
  if (cap) {
    const uint32_t centre = b.Add({0, 0, 0}, {0, -1, 0}, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
      const float a = Angle(i, segments);
      b.Add({std::sin(a) * radius, 0, std::cos(a) * radius}, {0, -1, 0},
            {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // Rim vertices start at centre + 1, and the later one comes first so that the cap faces down.
    for (int i = 0; i < segments; ++i) b.Tri(centre, centre + 2 + i, centre + 1 + i);
  }
  return b.Finish("Cone");
}

std::shared_ptr<Mesh> ProceduralMesh::Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  // At least two rings are needed: with one, the row would be both bottom and top, and both of its
  // triangles would be skipped below.
  rings = std::max(rings, 2);
  Builder b;
  for (int j = 0; j <= rings; ++j) {
    // Latitude runs from -90 degrees at j = 0 to +90 at j = rings. A pole is a whole row of
    // coincident vertices, so each can keep the u of its own column.
    const float phi = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(j) / rings;
    for (int i = 0; i <= segments; ++i) {
      const float a = Angle(i, segments);
      const glm::vec3 n{std::cos(phi) * std::sin(a), std::sin(phi), std::cos(phi) * std::cos(a)};
      b.Add(n * radius, n, {static_cast<float>(i) / segments, static_cast<float>(j) / rings});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < segments; ++i) {
      const uint32_t b0 = j * stride + i, b1 = b0 + 1, t0 = b0 + stride, t1 = t0 + 1;
      // The bottom row meets at one pole and the top row at the other: skip the slivers there.
      if (j < rings - 1) b.Tri(b0, t1, t0);
      if (j > 0) b.Tri(b0, b1, t1);
    }
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> ProceduralMesh::Plane(glm::vec2 size, glm::ivec2 cells, glm::vec2 uvRepeat) {
  cells = glm::max(cells, glm::ivec2(1));
  Builder b;
  for (int j = 0; j <= cells.y; ++j)
    for (int i = 0; i <= cells.x; ++i) {
      // Runs 0..1 over the plane and serves both purposes: shifted by 0.5 it centres the position
      // on the origin, and times uvRepeat it is the uv.
      const glm::vec2 t{static_cast<float>(i) / cells.x, static_cast<float>(j) / cells.y};
      b.Add({(t.x - 0.5f) * size.x, 0, (t.y - 0.5f) * size.y}, {0, 1, 0}, t * uvRepeat);
    }
  for (int j = 0; j < cells.y; ++j)
    for (int i = 0; i < cells.x; ++i) {
      // +i runs along x and +j along z: the same winding as a face with u = x, v = z, n = +y.
      const uint32_t stride = cells.x + 1;
      const uint32_t p00 = j * stride + i, p10 = p00 + 1, p01 = p00 + stride, p11 = p01 + 1;
      b.Tri(p00, p01, p10);
      b.Tri(p10, p01, p11);
    }
  return b.Finish("Plane");
}

// Calls height five times per vertex, four for the normal and one for the position. It also
// samples slightly outside the rectangle, so height must accept points up to e beyond the border.
std::shared_ptr<Mesh> ProceduralMesh::Heightfield(glm::vec2 origin, glm::vec2 size, glm::ivec2 cells,
                                                  const std::function<float(float, float)>& height, float uvTile,
                                                  float skirt) {
  cells = glm::max(cells, glm::ivec2(1));
  const glm::vec2 step = size / glm::vec2(cells);
  // Half the smaller cell side as sampling distance, with a floor of one millimetre so that the
  // normal's y part, 2 * e, stays positive.
  const float e = std::max(std::min(step.x, step.y) * 0.5f, 1e-3f);
  const float tile = uvTile > 0 ? uvTile : 10.0f;
  Builder b;
  for (int j = 0; j <= cells.y; ++j)
    for (int i = 0; i <= cells.x; ++i) {
      const float x = origin.x + step.x * i, z = origin.y + step.y * j;
      // Central differences: the unscaled vector (-dh/dx, 1, -dh/dz) times 2 * e. For height = 0.5
      // * x and e = 1 it is (-1, 2, 0), which Add normalises. Sampling the function instead of
      // mesh neighbours gives border vertices proper normals too.
      const glm::vec3 n{height(x - e, z) - height(x + e, z), 2 * e, height(x, z - e) - height(x, z + e)};
      // World coordinates set the uvs, so the texture runs on unbroken from one tile to the next.
      b.Add({x, height(x, z), z}, n, glm::vec2(x, z) / tile);
    }
  const uint32_t stride = cells.x + 1;
  for (int j = 0; j < cells.y; ++j)
    for (int i = 0; i < cells.x; ++i) {
      const uint32_t p00 = j * stride + i, p10 = p00 + 1, p01 = p00 + stride, p11 = p01 + 1;
      b.Tri(p00, p01, p10);
      b.Tri(p10, p01, p11);
    }
  if (skirt > 0) {
    // Each edge: its border vertices in order, and the direction the edge faces.
    struct Edge {
      uint32_t first, stepIndex;
      int count;
      glm::vec3 outward;
    };
    // Borders are walked by index: along a z border neighbours are 1 apart, along an x border a
    // whole stride. The order is -Z, +Z, -X, +X.
    const Edge edges[4] = {{0, 1, cells.x + 1, {0, 0, -1}},
                           {stride * cells.y, 1, cells.x + 1, {0, 0, 1}},
                           {0, stride, cells.y + 1, {-1, 0, 0}},
                           {static_cast<uint32_t>(cells.x), stride, cells.y + 1, {1, 0, 0}}};
    for (const Edge& edge : edges) {
      const uint32_t base = static_cast<uint32_t>(b.positions.size());
      for (int k = 0; k < edge.count; ++k) {
        const uint32_t top = edge.first + edge.stepIndex * k;
        // The lowered copy keeps the border's normal and uv, so the skirt is shaded like the
        // ground above it.
        b.Add(b.positions[top] - glm::vec3(0, skirt, 0), b.normals[top], b.uvs[top]);
      }
      for (int k = 0; k + 1 < edge.count; ++k) {
        const uint32_t t0 = edge.first + edge.stepIndex * k, t1 = t0 + edge.stepIndex;
        const uint32_t d0 = base + k, d1 = d0 + 1;
        // Wind the strip so that it faces outwards.
        const glm::vec3 face = glm::cross(b.positions[t1] - b.positions[t0], b.positions[d0] - b.positions[t0]);
        // On the -Z border t0 to t1 is +X and t0 to d0 is down, so the cross product is -Z,
        // matching outward, and the first order is used. The +Z border takes the other branch.
        if (glm::dot(face, edge.outward) > 0) {
          b.Tri(t0, t1, d0);
          b.Tri(d0, t1, d1);
        } else {
          b.Tri(t0, d0, t1);
          b.Tri(d0, d1, t1);
        }
      }
    }
  }
  return b.Finish("Terrain");
}

// Places one row of vertices across the road at each kept point, then joins neighbouring rows.
// Directions are taken in the XZ plane, so the road does not bank; height enters through the
// positions, the length and the normals.
std::shared_ptr<Mesh> ProceduralMesh::RoadRibbon(const std::vector<glm::vec3>& polyline, const RoadOptions& o) {
  // Drop repeated points: they have no direction.
  std::vector<glm::vec3> pts;
  // Distance is measured in XZ, so a point straight above or below the last kept one is dropped as
  // well.
  for (const auto& p : polyline)
    if (pts.empty() || glm::length(glm::vec2(p.x - pts.back().x, p.z - pts.back().z)) > 1e-3f) pts.push_back(p);
  // A closed road may be given with its first point repeated at the end. That copy goes, since the
  // row loop adds its own.
  if (o.closed && pts.size() > 2 && glm::length(pts.front() - pts.back()) < 1e-3f) pts.pop_back();
  if (pts.size() < 2) {
    Log::Error("RoadRibbon: a road needs at least two distinct points");
    return Mesh::Create("Road");
  }
  const size_t n = pts.size();
  // Two points cannot enclose a loop, so they are built as an open road even if closed is set.
  const bool closed = o.closed && n > 2;
  auto flatDir = [&](size_t a, size_t b) {
    glm::vec3 d = pts[b] - pts[a];
    d.y = 0;
    return glm::normalize(d);
  };
  const size_t count = closed ? n + 1 : n;  // closed: the first point again, for continuous uvs
  const float half = o.width * 0.5f;
  const float uvLength = o.uvLength > 0 ? o.uvLength : 16.0f;
  Builder b;
  float distance = 0;
  for (size_t k = 0; k < count; ++k) {
    const size_t i = k % n;
    const bool hasPrev = closed || k > 0, hasNext = closed || k + 1 < n;
    const glm::vec3 dPrev = hasPrev ? flatDir((i + n - 1) % n, i) : glm::vec3(0.0f);
    const glm::vec3 dNext = hasNext ? flatDir(i, (i + 1) % n) : glm::vec3(0.0f);
    glm::vec3 tangent = dPrev + dNext;
    // In a full U-turn the two directions cancel out and cannot be normalised, so one of them is
    // used alone. At an open end the missing direction is zero and the sum is already the other
    // one.
    if (glm::length(tangent) < 1e-4f) tangent = hasNext ? dNext : dPrev;
    tangent = glm::normalize(tangent);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), tangent));
    // Mitre: keep the width square to each segment at a bend.
    const glm::vec3 segRight = glm::normalize(glm::cross(glm::vec3(0, 1, 0), hasNext ? dNext : dPrev));
    // A 90 degree bend has a dot product of 0.707 and a mitre of 1.414, so a half width of 4 m
    // becomes 5.66 m along the diagonal. The floor of 0.35 limits the stretch to about 2.86 in
    // sharp bends.
    const float mitre = 1.0f / std::max(glm::dot(right, segRight), 0.35f);
    // Length is measured in 3D, so the texture is not stretched on slopes. On a closed road the
    // extra last row adds the closing segment.
    if (k > 0) distance += glm::length(pts[i] - pts[(i + n - 1) % n]);
    const glm::vec3 slope = (hasNext ? pts[(i + 1) % n] : pts[i]) - (hasPrev ? pts[(i + n - 1) % n] : pts[i]);
    glm::vec3 up = glm::cross(glm::length(slope) > 1e-4f ? glm::normalize(slope) : tangent, right);
    // Falls back to straight up where the road is so steep that the normal would be nearly
    // horizontal.
    if (up.y < 0.1f) up = {0, 1, 0};
    const glm::vec3 centre = pts[i] + glm::vec3(0, o.lift, 0);
    const float v = distance / uvLength;
    const glm::vec3 edge = right * half * mitre;
    // Rows run from left to right: outer verge, edge, edge, outer verge. The verge repeats the u
    // of its road edge, so the texture's border column is drawn out across it.
    if (o.shoulder > 0) b.Add(centre - edge - right * o.shoulder * mitre - glm::vec3(0, o.shoulderDrop, 0), up, {0, v});
    b.Add(centre - edge, up, {0, v});
    b.Add(centre + edge, up, {1, v});
    if (o.shoulder > 0) b.Add(centre + edge + right * o.shoulder * mitre - glm::vec3(0, o.shoulderDrop, 0), up, {1, v});
  }
  // Must match the number of Add calls per row above, or the indices would join the wrong
  // vertices.
  const uint32_t perRow = o.shoulder > 0 ? 4 : 2;
  for (uint32_t k = 0; k + 1 < count; ++k)
    for (uint32_t c = 0; c + 1 < perRow; ++c) {
      const uint32_t l0 = k * perRow + c, r0 = l0 + 1, l1 = l0 + perRow, r1 = l1 + 1;
      b.Tri(l0, l1, r0);
      b.Tri(r0, l1, r1);
    }
  return b.Finish("Road");
}

}  // namespace fh
