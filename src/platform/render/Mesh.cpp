/*
 * Holds per-vertex arrays, one shared index list and the submesh ranges that cut it up. Edits to
 * this data end in MarkChanged, which lets users of the mesh such as MeshRenderer notice stale
 * caches. The bounds follow the vertices alone and are refreshed whenever those are replaced,
 * appended to or cleared. Setters accept arrays of any length, so counts may disagree between
 * calls while a mesh is being built; Validate checks the finished result.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace fh {

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  return m;
}

void Mesh::SetVertices(std::vector<glm::vec3> v) {
  vertices_ = std::move(v);
  RecalculateBounds();
  MarkChanged();
}
void Mesh::SetNormals(std::vector<glm::vec3> n) {
  normals_ = std::move(n);
  MarkChanged();
}
void Mesh::SetUVs(std::vector<glm::vec2> uv) {
  uv_ = std::move(uv);
  MarkChanged();
}
void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  MarkChanged();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
  triangles_ = std::move(indices);
  subMeshes_ = {SubMesh{0, static_cast<uint32_t>(triangles_.size())}};
  MarkChanged();
}

// An index outside 0 to subMeshCount is ignored. With ranges of 6 and 3 indices, giving submesh 0
// nine new ones yields (start 0, count 9) and (start 9, count 3), so later submeshes move.
void Mesh::SetTriangles(const std::vector<uint32_t>& indices, int subMesh) {
  if (subMesh < 0 || subMesh > subMeshCount()) return;
  // Rebuild the index list with the one submesh replaced; submeshes stay contiguous.
  std::vector<uint32_t> rebuilt;
  std::vector<SubMesh> ranges;
  const int count = std::max(subMeshCount(), subMesh + 1);
  for (int i = 0; i < count; ++i) {
    SubMesh range{static_cast<uint32_t>(rebuilt.size()), 0};
    // An appended submesh always takes this branch, so subMeshes_[i] below is read only for ranges
    // that exist.
    if (i == subMesh) {
      rebuilt.insert(rebuilt.end(), indices.begin(), indices.end());
    } else {
      const SubMesh& old = subMeshes_[i];
      rebuilt.insert(rebuilt.end(), triangles_.begin() + old.indexStart,
                     triangles_.begin() + old.indexStart + old.indexCount);
    }
    range.indexCount = static_cast<uint32_t>(rebuilt.size()) - range.indexStart;
    ranges.push_back(range);
  }
  triangles_ = std::move(rebuilt);
  subMeshes_ = std::move(ranges);
  MarkChanged();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  subMeshes_.clear();
  bounds_ = Bounds();
  MarkChanged();
}

// Smooths across triangles that share a vertex index; vertices duplicated at the same position
// keep separate normals. Triangles with an index out of range are skipped.
void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    // Left unnormalised on purpose: its length is twice the triangle's area, which gives larger
    // faces more weight in the sum.
    const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (auto& v : n) {
    const float len = glm::length(v);
    // Vertices in no triangle, or whose faces cancel out, would divide by zero, so they point up
    // instead.
    v = len > 1e-12f ? v / len : glm::vec3(0, 1, 0);
  }
  normals_ = std::move(n);
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex so that the origin is not drawn into the box.
  glm::vec3 lo = vertices_[0], hi = vertices_[0];
  for (const auto& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

// Needs an invertible m, and normals and uvs here that already match the vertices, because only
// colours are backfilled. Normals and uvs absent from the other mesh become up and (0, 0).
void Mesh::Append(const Mesh& other, const glm::mat4& m) {
  const auto base = static_cast<uint32_t>(vertices_.size());
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  // A mirroring matrix reverses the winding, so the last two corners are swapped to keep fronts
  // outward. With scale (-1, 1, 1) the determinant is -1 and triangle (0, 1, 2) is added as base +
  // (0, 2, 1).
  const bool flip = glm::determinant(glm::mat3(m)) < 0;
  const bool hadColors = !colors_.empty();
  for (size_t i = 0; i < other.vertices_.size(); ++i) {
    vertices_.push_back(glm::vec3(m * glm::vec4(other.vertices_[i], 1.0f)));
    normals_.push_back(i < other.normals_.size() ? glm::normalize(nm * other.normals_[i]) : glm::vec3(0, 1, 0));
    uv_.push_back(i < other.uv_.size() ? other.uv_[i] : glm::vec2(0.0f));
    if (hadColors || !other.colors_.empty())
      colors_.push_back(i < other.colors_.size() ? other.colors_[i] : Color::White());
  }
  // The loop added colours for the new vertices only. With 4 old and 3 new vertices, 4 whites go
  // in front to make 7.
  if (!hadColors && !other.colors_.empty()) colors_.insert(colors_.begin(), base, Color::White());
  for (size_t i = 0; i + 2 < other.triangles_.size(); i += 3) {
    triangles_.push_back(base + other.triangles_[i]);
    triangles_.push_back(base + other.triangles_[i + (flip ? 2 : 1)]);
    triangles_.push_back(base + other.triangles_[i + (flip ? 1 : 2)]);
  }
  // Earlier submesh ranges are merged into one, so separate materials per submesh no longer apply.
  subMeshes_ = {SubMesh{0, static_cast<uint32_t>(triangles_.size())}};
  RecalculateBounds();
  MarkChanged();
}

// Reports the first problem found. Submesh ranges are not checked, and an empty mesh passes.
std::string Mesh::Validate() const {
  const size_t n = vertices_.size();
  if (!normals_.empty() && normals_.size() != n) return "normal count differs from vertex count";
  if (!uv_.empty() && uv_.size() != n) return "uv count differs from vertex count";
  if (!colors_.empty() && colors_.size() != n) return "colour count differs from vertex count";
  if (triangles_.size() % 3 != 0) return "index count is not a multiple of 3";
  for (uint32_t i : triangles_)
    if (i >= n) return "index " + std::to_string(i) + " out of range (" + std::to_string(n) + " vertices)";
  return {};
}

}  // namespace fh
