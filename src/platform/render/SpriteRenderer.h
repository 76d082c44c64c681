#pragma once
// Draws a sprite as a quad in the object's XY plane (seen from -Z, like a camera facing +Z),
// tinted by `color`. Map icons and billboards use it.
#include <memory>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace fh {

class SpriteRenderer final : public Renderer {
  FH_COMPONENT(SpriteRenderer)

 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  SpriteRenderer() { castShadows = false; }

  RendererKind kind() const override { return RendererKind::Sprite; }
  Bounds bounds() const override;
  // The quad's corners in local space: bottom-left, top-left, top-right, bottom-right.
  void LocalCorners(glm::vec3 out[4]) const;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
