/*
 * Raises each side to at least one pixel on creation and on resizing, so a request for 0 by 0
 * gives 1 by 1; resizing marks the target changed even when the size is the same.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace fh {

RenderTexture::RenderTexture(int w, int h, int depthBits)
    : Texture(std::max(w, 1), std::max(h, 1)), depthBits_(depthBits) {
  wrapMode = TextureWrapMode::Clamp;
  filterMode = FilterMode::Bilinear;
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int w, int h, int depthBits) {
  return std::make_shared<RenderTexture>(w, h, depthBits);
}

void RenderTexture::Resize(int w, int h) {
  width_ = std::max(w, 1);
  height_ = std::max(h, 1);
  MarkChanged();
}

}  // namespace fh
