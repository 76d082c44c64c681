/*
 * Keeps two off-screen pictures, each with its own framebuffer, colour texture and depth-stencil
 * buffer, and draws one of them over the screen with a small shader. The order within a frame is
 * Bind, ClearAll if wanted, the cameras' draws, then StretchToScreen, which ends by switching
 * current_ to the other picture. The choice of picture rests on the frame numbers that Bind stamps
 * on them, so consecutive frames must be numbered one apart. GL objects are made on first use and
 * freed by the destructor, which needs the context current.
 */
#include "platform/render/gl/GlScaledScene.h"

#include "platform/core/Log.h"

namespace fh::gl {

namespace {

// Two triangles over the screen and a bare texture read: the software rasteriser draws such a
// screen-aligned copy on its fast path for plain copies. (The picture's alpha goes to the
// screen too; nothing reads the screen's alpha.)
constexpr const char* kStretchVertex = R"(
out vec2 vUv;
void main() {
  const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
  vUv = corners[gl_VertexID];
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

}  // namespace

GlScaledScene::~GlScaledScene() {
  for (Picture& p : pictures_) p.Release();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// Returns the picture to its initial state. The frame -2 cannot pass for the one before frame 0,
// which is -1, and GL_LINEAR is what Bind sets on the next texture, so the cached filter stays
// true.
void GlScaledScene::Picture::Release() {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (colour) glDeleteTextures(1, &colour);
  if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
  fbo = colour = depthStencil = 0;
  width = height = 0;
  drawnFrame = -2;
  filter = GL_LINEAR;
}

// 960x540 on 1920x1080 gives 2 and 2, so nearest; 1280x720 leaves a remainder of 640 and 960x1080
// gives 2 against 1, so both are linear. The size test comes first because a remainder by zero is
// undefined.
GLint GlScaledScene::StretchFilter(int width, int height, int screenWidth, int screenHeight) {
  if (width <= 0 || height <= 0 || screenWidth % width != 0 || screenHeight % height != 0) return GL_LINEAR;
  return screenWidth / width == screenHeight / height ? GL_NEAREST : GL_LINEAR;
}

void GlScaledScene::Bind(int width, int height, long frame) {
  frame_ = frame;
  Picture& p = pictures_[current_];
  p.drawnFrame = frame;
  // Each picture is resized on its own turn, so just after a size change the two can differ;
  // StretchToScreen therefore works with the shown picture's own size.
  if (p.fbo && width == p.width && height == p.height) {
    glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
    return;
  }
  p.Release();
  p.drawnFrame = frame;
  glGenFramebuffers(1, &p.fbo);
  glGenTextures(1, &p.colour);
  glGenRenderbuffers(1, &p.depthStencil);
  glBindTexture(GL_TEXTURE_2D, p.colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, p.depthStencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, p.depthStencil);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("GlRenderer: the scaled 3D picture of " + std::to_string(width) + "x" + std::to_string(height) +
               " is not usable");
  p.width = width;
  p.height = height;
}

void GlScaledScene::ClearAll() {
  const Picture& p = pictures_[current_];
  // glClear obeys the scissor box and the write masks, so state left by earlier draws could keep
  // parts uncleared.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, p.width, p.height);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlScaledScene::StretchToScreen(int screenWidth, int screenHeight) {
  if (!stretch_) {
    std::string error;
    stretch_ = GlProgram::Create(kStretchVertex, kStretchFragment, "", &error);
    if (!stretch_) {
      Log::Error("GlRenderer: the stretch of the scaled 3D picture does not build: " + error);
      return;
    }
    stretch_->Use();
    glUniform1i(stretch_->Uniform("uScene"), 0);
    glGenVertexArrays(1, &emptyVao_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth, screenHeight);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  stretch_->Use();
  glActiveTexture(GL_TEXTURE0);
  Picture& previous = pictures_[1 - current_];
  // In frame 7 the other picture is shown only if stamped 6; a stamp of 3, left from before a
  // pause, would bring back an old view.
  Picture& shown = previous.colour && previous.drawnFrame == frame_ - 1 ? previous : pictures_[current_];
  glBindTexture(GL_TEXTURE_2D, shown.colour);
  const GLint filter = StretchFilter(shown.width, shown.height, screenWidth, screenHeight);
  if (filter != shown.filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    shown.filter = filter;
  }
  // The core profile needs a vertex array bound to draw, even though the corners come from
  // gl_VertexID alone.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDepthMask(GL_TRUE);
  current_ = 1 - current_;
}

}  // namespace fh::gl
