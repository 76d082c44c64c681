#pragma once
// A camera's render target: the minimap and the rear-view mirror draw into one, and the UI
// shows it like any texture. The GL back end gives it a framebuffer of this size.
#include <memory>

#include "platform/render/Texture.h"

namespace fh {

class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height, int depthBits = 24);
  static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24);

  Kind kind() const override { return Kind::RenderTarget; }
  int depth() const { return depthBits_; }
  // Changing the size recreates the GPU target.
  void Resize(int width, int height);

 private:
  int depthBits_;
};

}  // namespace fh
