#pragma once
// The base of everything drawn in the world: materials, shadow flags and visibility. Enabled
// renderers on active objects are listed for the back ends. `isVisible` is true when some camera
// drew (or, headless, would have drawn) the renderer in the last rendered frame.
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

namespace fh {

enum class RendererKind { Mesh, Line, Sprite, Text, Particles };

class Renderer : public Component {
 public:
  bool castShadows = true;
  bool receiveShadows = true;
  int sortingOrder = 0;  // sprites, lines and labels: higher draws later

  virtual RendererKind kind() const = 0;
  // World-space box around what is drawn.
  virtual Bounds bounds() const = 0;

  // Shared materials: editing one changes every renderer that uses it.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void set_sharedMaterials(std::vector<std::shared_ptr<Material>> m);
  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void set_sharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of its first material (made on first use); null without materials.
  Material* material();
  // Own copies of every material.
  const std::vector<std::shared_ptr<Material>>& materials();

  bool isVisible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }  // back ends, while culling

  // The object's localToWorld matrix and its normal matrix, cached by transform version.
  const glm::mat4& WorldMatrix() const;
  const glm::mat3& NormalMatrix() const;

  static const std::vector<Renderer*>& allRenderers();

  void OnEnable() override;
  void OnDisable() override;
  ~Renderer() override;
  void Inspect(Inspector& in) override;

 protected:
  Renderer() = default;

 private:
  void Unregister();
  void RefreshMatrices() const;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> ownCopy_;
  bool visible_ = false;
  bool registered_ = false;
  mutable uint64_t matrixVersion_ = 0;
  mutable glm::mat4 world_{1.0f};
  mutable glm::mat3 normal_{1.0f};
};

}  // namespace fh
