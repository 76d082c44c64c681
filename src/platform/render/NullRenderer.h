#pragma once
// The headless back end: draws nothing, counts what it would have drawn.
#include "platform/render/RenderBackend.h"

namespace fh {

class NullRenderer final : public RenderBackend {
 public:
  void DrawCamera(const CameraView& view, const std::vector<Renderer*>& visible) override;

  int camerasDrawn = 0;    // since creation
  int renderersDrawn = 0;  // since creation
  int lastFrameCameras = 0;
  void BeginFrame() override { lastFrameCameras = 0; }
};

}  // namespace fh
