#pragma once
// The off-screen picture the screen's cameras draw into when the 3D pass runs below the native
// resolution: colour, depth and stencil of the scaled size, stretched onto the screen with
// linear filtering once all cameras have drawn.
#include <epoxy/gl.h>

namespace fh::gl {

class GlScaledScene {
 public:
  GlScaledScene() = default;
  ~GlScaledScene();
  GlScaledScene(const GlScaledScene&) = delete;
  GlScaledScene& operator=(const GlScaledScene&) = delete;

  // Binds the picture as the draw target, (re)made at width x height pixels when needed.
  void Bind(int width, int height);
  // Clears colour, depth and stencil of the whole picture (for a first camera that does not).
  void ClearAll();
  // Copies the picture onto the default framebuffer of screenWidth x screenHeight and binds it.
  void StretchToScreen(int screenWidth, int screenHeight);

 private:
  void Release();
  GLuint fbo_ = 0, colour_ = 0, depthStencil_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace fh::gl
