#pragma once
// Triangle geometry in an object's local space. Triangles are wound clockwise seen from their
// front (the side the normal points to), so cross(b - a, c - a) points out of the surface.
// Every setter bumps the version, so GPU copies follow edits.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Bounds.h"
#include "platform/render/RenderAsset.h"

namespace fh {

class Mesh final : public RenderAsset {
 public:
  struct SubMesh {
    uint32_t indexStart = 0;  // into triangles()
    uint32_t indexCount = 0;
  };

  static std::shared_ptr<Mesh> Create(std::string name = "Mesh");

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<glm::vec2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }  // empty: white
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const Bounds& bounds() const { return bounds_; }

  // Replaces the vertices (recomputes the bounds). Normals, uvs and colours must match in count
  // or be empty.
  void SetVertices(std::vector<glm::vec3> v);
  void SetNormals(std::vector<glm::vec3> n);
  void SetUVs(std::vector<glm::vec2> uv);
  void SetColors(std::vector<Color> c);
  // Replaces all triangles with one submesh.
  void SetTriangles(std::vector<uint32_t> indices);
  // Sets the triangles of one submesh (index 0 .. subMeshCount, which appends one).
  void SetTriangles(const std::vector<uint32_t>& indices, int subMesh);
  void Clear();

  void RecalculateNormals();  // smooth, area weighted
  void RecalculateBounds();
  // Appends another mesh transformed by m (normals by its inverse transpose) as part of submesh 0.
  void Append(const Mesh& other, const glm::mat4& m);

  // Empty when consistent; otherwise what is wrong (for content checks and tests).
  std::string Validate() const;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uv_;
  std::vector<Color> colors_;
  std::vector<uint32_t> triangles_;
  std::vector<SubMesh> subMeshes_;
  Bounds bounds_;
};

}  // namespace fh
