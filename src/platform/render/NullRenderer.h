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
  // Headless runs that never look at isVisible turn this off and save the culling.
  bool cullRenderers = true;
  void BeginFrame() override { lastFrameCameras = 0; }
  bool WantsVisible() const override { return cullRenderers; }
};

}  // namespace fh
