/*
 * Tallies cameras and visible renderers per draw; BeginFrame restarts just the per-frame count.
 */
#include "platform/render/NullRenderer.h"

namespace fh {

void NullRenderer::DrawCamera(const CameraView&, const std::vector<Renderer*>& visible) {
  ++camerasDrawn;
  ++lastFrameCameras;
  renderersDrawn += static_cast<int>(visible.size());
}

}  // namespace fh
