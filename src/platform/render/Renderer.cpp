/*
 * Keeps the list of enabled renderers, each renderer's materials and its cached matrices.
 * Materials start out shared and are cloned slot by slot when an own copy is asked for, with a
 * parallel list of flags telling which slots are already cloned. Enabling adds the renderer to the
 * list, and disabling or destroying it takes it out.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/core/Transform.h"

namespace fh {
namespace {

std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> renderers;
  return renderers;
}

}  // namespace

void Renderer::set_sharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  // The flags must stay as long as the material list. Everything passed in counts as shared, even
  // a former own copy, so the next request for an own copy clones it again.
  ownCopy_.assign(materials_.size(), false);
}

void Renderer::set_sharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    ownCopy_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    ownCopy_[0] = false;
  }
}

Material* Renderer::material() {
  if (materials_.empty() || !materials_[0]) return nullptr;
  if (!ownCopy_[0]) {
    // The clone replaces the slot itself, so sharedMaterial() returns the own copy from here on
    // and the original no longer affects this renderer.
    materials_[0] = materials_[0]->Clone();
    ownCopy_[0] = true;
  }
  return materials_[0].get();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) {
    // Empty slots stay null and unflagged, so a material set there later is still treated as
    // shared.
    if (ownCopy_[i] || !materials_[i]) continue;
    materials_[i] = materials_[i]->Clone();
    ownCopy_[i] = true;
  }
  return materials_;
}

void Renderer::RefreshMatrices() const {
  const uint64_t v = transform()->version();
  if (v == matrixVersion_) return;
  world_ = transform()->localToWorldMatrix();
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a scale of
  // (2, 1, 1) gives (0.5, 1, 1). The result is not of unit length in general.
  normal_ = glm::transpose(glm::inverse(glm::mat3(world_)));
  matrixVersion_ = v;
}

const glm::mat4& Renderer::WorldMatrix() const {
  RefreshMatrices();
  return world_;
}
const glm::mat3& Renderer::NormalMatrix() const {
  RefreshMatrices();
  return normal_;
}

const std::vector<Renderer*>& Renderer::allRenderers() { return Registry(); }

void Renderer::OnEnable() {
  if (registered_) return;
  Registry().push_back(this);
  registered_ = true;
}
void Renderer::OnDisable() {
  Unregister();
  visible_ = false;
}
// Covers destruction without a prior OnDisable, which would leave a dangling pointer in the list.
Renderer::~Renderer() { Unregister(); }

// Shortens and reorders the list, so it must not run while a loop is walking allRenderers().
void Renderer::Unregister() {
  if (!registered_) return;
  auto& r = Registry();
  // Swap-remove: order among renderers does not matter to the back ends.
  auto it = std::find(r.begin(), r.end(), this);
  if (it != r.end()) {
    *it = r.back();
    r.pop_back();
  }
  registered_ = false;
}

void Renderer::Inspect(Inspector& in) {
  in.Property(
      "enabled", [this] { return enabled(); }, [this](bool v) { set_enabled(v); });
  in.Field("castShadows", castShadows);
  in.Field("receiveShadows", receiveShadows);
  in.Field("sortingOrder", sortingOrder);
  in.ReadOnly("isVisible", visible_);
  MaterialFields shared{sharedMaterial().get()};
  in.Field("sharedMaterial", shared);
  in.ReadOnly("materialCount", static_cast<int>(materials_.size()));
}

}  // namespace fh
