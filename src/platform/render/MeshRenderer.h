#pragma once
// Draws the MeshFilter's mesh on the same object, submesh i with material i (the last material
// repeats when there are fewer materials than submeshes).
#include <memory>

#include "platform/core/Object.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace fh {

class SceneObject;

class MeshRenderer final : public Renderer {
  FH_COMPONENT(MeshRenderer)

 public:
  RendererKind kind() const override { return RendererKind::Mesh; }
  Bounds bounds() const override;
  // The mesh drawn, or null when the object has no MeshFilter or it holds no mesh.
  Mesh* mesh() const;
  // The level of detail drawn at a distance (metres from the camera), allowing for the scale.
  Mesh* MeshAt(float distance) const;

  // Adds a MeshFilter and a MeshRenderer to an object in one go (what content builders use).
  static MeshRenderer* AddTo(SceneObject* object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

 private:
  mutable Ref<MeshFilter> filter_;
  mutable uint64_t boundsKey_[3] = {0, 0, 0};  // transform version, mesh id, mesh version
  mutable Bounds worldBounds_;
};

}  // namespace fh
