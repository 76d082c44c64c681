#pragma once
// The render system: an engine system that draws every frame at the engine's render moment
// (after OnLateFrame). For each enabled camera in draw order (render targets first, then by
// depth; a target camera with a draw interval only on its frames) it runs Camera::onPreRender, culls the renderers
// against the camera and hands them to the back end: the null back end unless the app sets the GL one. Created on first
// use (a camera being enabled is enough); creating it registers the inspectable "RenderSettings" and "QualitySettings".
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderBackend.h"

namespace fh {

class RenderSystem final : public EngineSystem {
 public:
  static RenderSystem& Get();

  // Null restores the null back end. The back end must outlive its use here.
  void SetBackend(RenderBackend* backend);
  RenderBackend* backend() const { return backend_; }
  NullRenderer& nullBackend() { return null_; }

  // Draws all cameras now (the engine's render moment calls this).
  void RenderFrame();
  int framesRendered() const { return frames_; }

  static CameraView MakeView(Camera& camera);
  // Enabled renderers in the view and culling mask; marks them visible.
  static void Cull(const CameraView& view, std::vector<Renderer*>& out);

  // Runs at the start of every frame's drawing, before its first draw: the desktop loop shows
  // the previous frame there, so that the software rasteriser finishes it while the game's
  // work for this frame runs.
  std::function<void()> beforeDrawing;

  void Render() override { RenderFrame(); }
  void OnEngineReset() override;

 private:
  RenderSystem();
  NullRenderer null_;
  RenderBackend* backend_ = &null_;
  std::vector<Renderer*> visible_;
  int frames_ = 0;
  bool culledLastFrame_ = true;
};

}  // namespace fh
