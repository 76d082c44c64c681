/*
 * Finds the sibling MeshFilter on first use, then takes the mesh, detail level and world bounds
 * from it.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace fh {

Mesh* MeshRenderer::mesh() const {
  if (!filter_) filter_ = GetComponent<MeshFilter>();
  return filter_ ? filter_->sharedMesh.get() : nullptr;
}

// Calling mesh() first also fills filter_. Dividing by the largest axis scale means an object
// scaled 4 times and seen from 100 m picks its level as if at 25 m; the floor avoids dividing by
// zero.
Mesh* MeshRenderer::MeshAt(float distance) const {
  if (!mesh()) return nullptr;
  if (filter_->lods.empty()) return filter_->sharedMesh.get();
  const glm::mat4& m = WorldMatrix();
  const float scale =
      std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
  return filter_->MeshAt(distance / std::max(scale, 1e-3f));
}

// Recomputed only when the transform, the mesh or its contents change.
Bounds MeshRenderer::bounds() const {
  const Mesh* m = mesh();
  if (!m) return Bounds(transform()->position(), glm::vec3(0.0f));
  const uint64_t key[3] = {transform()->version(), m->id(), m->version()};
  if (key[0] != boundsKey_[0] || key[1] != boundsKey_[1] || key[2] != boundsKey_[2]) {
    worldBounds_ = m->bounds().Transformed(WorldMatrix());
    std::copy(key, key + 3, boundsKey_);
  }
  return worldBounds_;
}

// Reuses an existing MeshFilter and replaces its mesh, but always adds a new renderer.
MeshRenderer* MeshRenderer::AddTo(SceneObject* object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  auto* filter = object->GetComponent<MeshFilter>();
  if (!filter) filter = object->AddComponent<MeshFilter>();
  filter->sharedMesh = std::move(mesh);
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->set_sharedMaterial(std::move(material));
  return renderer;
}

}  // namespace fh
