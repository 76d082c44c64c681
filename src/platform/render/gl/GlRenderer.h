#pragma once
// The OpenGL 3.3 forward renderer: a render back end that draws into the GL context current
// when it was created. Per frame the app does:
//
//   renderer->SetScreenSize(w, h);          // drawable size of the window
//   renderer->SetRenderScale(s);            // optional: 3D pass below native resolution
//   Engine::Get().Frame(dt);                // the render system calls the renderer per camera
//   (UI draws here, same context)
//   renderer->SaveScreenshot("shot.png");   // optional, before the swap
//   SDL_GL_SwapWindow(window);
//
// Cameras with a render target draw into its framebuffer; the UI shows those through
// TextureHandle(). GPU copies of meshes and textures are cached by asset id and version.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace fh {
class Texture;
}

namespace fh::gl {

class GlRenderer final : public RenderBackend {
 public:
  struct Stats {
    int drawCalls = 0;  // last frame
    int triangles = 0;  // last frame
    int instances = 0;  // mesh instances drawn last frame
    int cameras = 0;    // last frame
    int sceneWidth = 0;   // pixels of the 3D pass on the screen last frame (0: none drawn)
    int sceneHeight = 0;
  };

  // Needs a current GL 3.3 context; null with *error set when shaders fail or GL is too old.
  static std::unique_ptr<GlRenderer> Create(std::string* error = nullptr);
  ~GlRenderer() override;

  // Size of the default framebuffer in pixels; also sets Camera::screenSize.
  void SetScreenSize(int width, int height);
  // Scale per axis of the 3D pass for cameras that draw to the screen (0.25..1). Below 1 they
  // draw into an off-screen picture of that size, stretched onto the screen at the end of the
  // 3D frame, so whatever draws afterwards (the UI) stays at the native resolution.
  void SetRenderScale(float scale);
  float renderScale() const;
  // Makes this the render system's back end (and restores the null one on destruction).
  void Install();

  void BeginFrame() override;
  void DrawCamera(const CameraView& view, const std::vector<Renderer*>& visible) override;
  void EndFrame() override;

  // The GL texture name for a texture (uploaded on demand); a render target's colour buffer.
  unsigned int TextureHandle(const Texture& texture);
  // Reads the default framebuffer's back buffer, top row first, RGBA8.
  bool ReadPixels(std::vector<uint8_t>& rgba, int* width, int* height);
  // Writes the back buffer as a PNG; false with a log line on failure. Call before swapping.
  bool SaveScreenshot(const std::string& path);

  const Stats& stats() const { return stats_; }
  static GlRenderer* active();

 private:
  struct Impl;
  GlRenderer();
  std::unique_ptr<Impl> impl_;
  Stats stats_;
  bool installed_ = false;
};

}  // namespace fh::gl
