#pragma once
// Triangle data for a MeshCollider: roads and terrain. Shared and immutable once handed to a
// collider; build a new mesh to change the shape.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace fh {

struct TriangleMesh {
  std::vector<glm::vec3> vertices;  // object-space metres
  std::vector<uint32_t> indices;    // three per triangle, into vertices

  size_t triangleCount() const { return indices.size() / 3; }
  bool IsValid() const;  // at least one triangle, every index in range
};

using TriangleMeshPtr = std::shared_ptr<const TriangleMesh>;

}  // namespace fh
