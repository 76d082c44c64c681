#pragma once
// The off-screen pictures the screen's cameras draw into when the 3D pass runs below the
// native resolution: colour, depth and stencil of the scaled size, stretched onto the screen
// once all cameras have drawn. A whole multiple of the picture (half size per axis, say) is
// stretched pixel for pixel, each picture pixel a sharp block: smoothing would blur it for
// nothing, and the software rasteriser copies that way a third faster. Other sizes are
// filtered linearly, since blocks of uneven widths would crawl as the picture moves.
//
// There are two pictures, drawn in turn, and the screen shows the one finished a frame ago:
// the software rasteriser would otherwise stop the frame at the stretch until this frame's 3D
// pass is rasterised, with nothing else to do meanwhile. The 3D picture thus lags the UI by one
// frame. A frame with no picture of the frame before (the first one, after a pause of the
// scaled pass) stretches its own.
#include <epoxy/gl.h>

#include <memory>

#include "platform/render/gl/GlProgram.h"

namespace fh::gl {

class GlScaledScene {
 public:
  GlScaledScene() = default;
  ~GlScaledScene();
  GlScaledScene(const GlScaledScene&) = delete;
  GlScaledScene& operator=(const GlScaledScene&) = delete;

  // Binds this frame's picture as the draw target, (re)made at width x height pixels when
  // needed. `frame` counts the renderer's frames.
  void Bind(int width, int height, long frame);
  // Clears colour, depth and stencil of this frame's picture (for a first camera that does not).
  void ClearAll();
  // Draws the picture of the frame before (or this frame's) onto the default framebuffer of
  // screenWidth x screenHeight, leaves it bound, and turns to the other picture.
  void StretchToScreen(int screenWidth, int screenHeight);
  // How a picture of width x height reaches the screen: GL_NEAREST for a whole multiple, the
  // same on both axes, else GL_LINEAR.
  static GLint StretchFilter(int width, int height, int screenWidth, int screenHeight);

 private:
  struct Picture {
    GLuint fbo = 0, colour = 0, depthStencil = 0;  // colour is a texture
    int width = 0, height = 0;
    long drawnFrame = -2;
    GLint filter = GL_LINEAR;  // of the colour texture
    void Release();
  };
  Picture pictures_[2];
  int current_ = 0;
  long frame_ = 0;
  std::unique_ptr<GlProgram> stretch_;
  GLuint emptyVao_ = 0;
};

}  // namespace fh::gl
