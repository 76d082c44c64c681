#include "platform/render/gl/GlRenderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/trigonometric.hpp>
#include <limits>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBeamPass.h"
#include "platform/render/gl/GlDrawStats.h"
#include "platform/render/gl/GlEffectsPass.h"
#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlMeshPass.h"
#include "platform/render/gl/GlResourceCache.h"
#include "platform/render/gl/GlScaledScene.h"
#include "platform/render/gl/GlShadowPass.h"
#include "platform/render/gl/GlSkyPass.h"

namespace fh::gl {
namespace {
GlRenderer* gActive = nullptr;
}

struct GlRenderer::Impl {
  GlResourceCache cache;
  GlMeshPass meshes;
  GlSkyPass sky;
  GlShadowPass shadows;
  GlEffectsPass effects;
  GlBeamPass beams;
  GLuint frameBuffer = 0;  // the uniform block of the camera being drawn
  DrawStats frameStats;
  int cameras = 0;
  int width = 1280, height = 720;
  static constexpr float kMinPixelRadius = 0.75f;  // smaller things are not drawn
  std::vector<Renderer*> kept;                     // what CullUnseen leaves
  std::vector<glm::vec4> lights;
  float scale = 1.0f;       // of the 3D pass, per axis
  GlScaledScene scaled;     // where screen cameras draw while scale < 1
  bool sceneDrawn = false;  // a screen camera drew into `scaled` this frame
  long frameNumber = 0;

  bool Scaled() const { return scale < 0.999f; }
  glm::ivec2 SceneSize() const {
    return {std::max(1, static_cast<int>(width * scale + 0.5f)), std::max(1, static_cast<int>(height * scale + 0.5f))};
  }
  glm::ivec4 ScaledViewport(const glm::ivec4& v) const {
    const glm::ivec2 size = SceneSize();
    const float sx = static_cast<float>(size.x) / static_cast<float>(width);
    const float sy = static_cast<float>(size.y) / static_cast<float>(height);
    return {static_cast<int>(v.x * sx + 0.5f), static_cast<int>(v.y * sy + 0.5f),
            std::max(1, static_cast<int>(v.z * sx + 0.5f)), std::max(1, static_cast<int>(v.w * sy + 0.5f))};
  }

  // Drops what cannot be seen although it is in view: things the fog hides completely (less
  // than 1/256 of their colour left) and things smaller than a pixel.
  const std::vector<Renderer*>& CullUnseen(const CameraView& view, const std::vector<Renderer*>& visible) {
    float fogLimit = std::numeric_limits<float>::max();
    if (RenderSettings::fog) {
      const float density = std::max(RenderSettings::fogDensity, 1e-6f);
      if (RenderSettings::fogMode == FogMode::ExponentialSquared)
        fogLimit = std::sqrt(std::log(256.0f)) / density;
      else if (RenderSettings::fogMode == FogMode::Exponential)
        fogLimit = std::log(256.0f) / density;
      else
        fogLimit = RenderSettings::fogEndDistance;
    }
    if (QualitySettings::drawDistance > 0) fogLimit = std::min(fogLimit, QualitySettings::drawDistance);
    const Camera& camera = *view.camera;
    // Pixels per metre at one metre away (perspective only).
    const float pixelScale =
        camera.orthographic ? 0.0f : view.viewport.w * 0.5f / std::tan(glm::radians(camera.fieldOfView * 0.5f));
    kept.clear();
    for (Renderer* r : visible) {
      const Bounds b = r->bounds();
      const glm::vec3 nearest = glm::clamp(view.position, b.min(), b.max());
      if (glm::length(nearest - view.position) > fogLimit) continue;
      if (pixelScale > 0 && r->kind() == RendererKind::Mesh) {
        const float d = glm::length(b.center - view.position);
        if (d > 1.0f && glm::length(b.extents) * pixelScale / d < kMinPixelRadius) continue;
      }
      kept.push_back(r);
    }
    return kept;
  }

  bool Init(std::string* error) {
    if (!meshes.Init(error) || !sky.Init(error) || !shadows.Init(error) || !effects.Init(error) || !beams.Init(error))
      return false;
    glGenBuffers(1, &frameBuffer);
    return true;
  }

  // Each camera's block goes into new storage: the draws of the cameras before it keep
  // theirs. Writing into storage that queued draws still read would make the software
  // rasteriser finish them first, whatever part of the buffer the write touches.
  void UploadBlock(const FrameBlock& block) {
    glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), &block, GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameBuffer);
  }
  ~Impl() {
    if (frameBuffer) glDeleteBuffers(1, &frameBuffer);
  }

  // The camera's view with the viewport it really draws into (scaled for the screen's cameras).
  CameraView BindTarget(const CameraView& in) {
    CameraView view = in;
    const auto& target = view.camera->targetTexture;
    if (target) {
      cache.BindTargetForDrawing(*target);
    } else if (Scaled()) {
      const glm::ivec2 size = SceneSize();
      scaled.Bind(size.x, size.y, frameNumber);
      // A first screen camera that leaves pixels as they were would show the last frame's.
      const bool full = in.viewport == glm::ivec4(0, 0, width, height);
      const CameraClearFlags clear = view.camera->clearFlags;
      if (!sceneDrawn && (!full || clear == CameraClearFlags::Depth || clear == CameraClearFlags::Nothing))
        scaled.ClearAll();
      sceneDrawn = true;
      view.viewport = ScaledViewport(view.viewport);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      sceneDrawn = true;
    }
    glViewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
    glScissor(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
    return view;
  }

  void Clear(const Camera& camera) {
    GLbitfield bits = 0;
    switch (camera.clearFlags) {
      case CameraClearFlags::Skybox:
      case CameraClearFlags::SolidColor: {
        Color c = camera.backgroundColor;
        // Under the sky, whatever the sky does not cover takes the fog colour when fog is on.
        if (camera.clearFlags == CameraClearFlags::Skybox && RenderSettings::fog) c = RenderSettings::fogColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        break;
      }
      case CameraClearFlags::Depth:
        bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        break;
      case CameraClearFlags::Nothing:
        break;
    }
    if (!bits) return;
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
  if (epoxy_gl_version() < 33) {
    if (error) *error = "OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version());
    return nullptr;
  }
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  std::string message;
  if (!r->impl_->Init(&message)) {
    if (error) *error = "GlRenderer: " + message;
    return nullptr;
  }
  GlResourceCache* cache = &r->impl_->cache;
  RenderAsset::releaseHook = [cache](uint64_t id) { cache->OnAssetReleased(id); };
  gActive = r.get();
  return r;
}

GlRenderer::~GlRenderer() {
  if (installed_ && RenderSystem::Get().backend() == this) RenderSystem::Get().SetBackend(nullptr);
  RenderAsset::releaseHook = nullptr;
  if (gActive == this) gActive = nullptr;
}

GlRenderer* GlRenderer::active() { return gActive; }

void GlRenderer::SetScreenSize(int width, int height) {
  impl_->width = std::max(width, 1);
  impl_->height = std::max(height, 1);
  Camera::SetScreenSize(impl_->width, impl_->height);
}

void GlRenderer::SetRenderScale(float scale) { impl_->scale = std::clamp(scale, 0.25f, 1.0f); }

float GlRenderer::renderScale() const { return impl_->scale; }

void GlRenderer::Install() {
  RenderSystem::Get().SetBackend(this);
  installed_ = true;
}

void GlRenderer::BeginFrame() {
  impl_->cache.Collect();
  ++impl_->frameNumber;
  impl_->frameStats = {};
  impl_->cameras = 0;
  Camera::SetScreenSize(impl_->width, impl_->height);
  // With no camera at all the screen still gets a defined picture.
  if (Camera::allCamerasCount() == 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, impl_->width, impl_->height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
}

void GlRenderer::DrawCamera(const CameraView& cameraView, const std::vector<Renderer*>& visible) {
  Impl& d = *impl_;
  ++d.cameras;
  const CameraView view = d.BindTarget(cameraView);
  d.Clear(*view.camera);
  const FrameBlock block = MakeFrameBlock(view);
  d.UploadBlock(block);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  const std::vector<Renderer*>& drawn = d.CullUnseen(view, visible);
  d.lights.clear();
  for (int i = 0; i < static_cast<int>(block.counts.x); ++i) d.lights.push_back(block.lightPos[i]);
  d.meshes.Prepare(view, drawn, d.lights);
  d.meshes.DrawOpaque(d.cache, d.frameStats);
  d.shadows.Draw(view, drawn, d.frameStats);
  d.sky.Draw(view, d.cache, d.frameStats);
  d.meshes.DrawTransparent(d.cache, d.frameStats);
  d.effects.Draw(view, drawn, d.cache, d.frameStats);
  d.beams.Draw(view, d.frameStats);
}

void GlRenderer::EndFrame() {
  Impl& d = *impl_;
  glm::ivec2 scene{0, 0};
  if (d.sceneDrawn) scene = d.Scaled() ? d.SceneSize() : glm::ivec2(d.width, d.height);
  if (d.sceneDrawn && d.Scaled()) d.scaled.StretchToScreen(d.width, d.height);
  d.sceneDrawn = false;
  // Leave a plain state for whoever draws next (the UI): screen bound, nothing enabled.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, d.width, d.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE0);
  stats_ = {d.frameStats.drawCalls, d.frameStats.triangles, d.frameStats.instances, d.cameras, scene.x, scene.y};
  // Hand the 3D picture to a threaded rasteriser now: it draws it while the UI is laid out and
  // submitted, instead of after everything at the buffer swap.
  glFlush();
}

unsigned int GlRenderer::TextureHandle(const Texture& texture) { return impl_->cache.TextureName(texture); }

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int* width, int* height) {
  const int w = impl_->width, h = impl_->height;
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL's rows run bottom-up; callers get them top-down, like an image file.
  std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
  for (int y = 0; y < h / 2; ++y) {
    uint8_t* a = &rgba[static_cast<size_t>(y) * w * 4];
    uint8_t* b = &rgba[static_cast<size_t>(h - 1 - y) * w * 4];
    std::memcpy(row.data(), a, row.size());
    std::memcpy(a, b, row.size());
    std::memcpy(b, row.data(), row.size());
  }
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

bool GlRenderer::SaveScreenshot(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(rgba, &w, &h)) {
    Log::Error("screenshot: cannot read the frame for " + path);
    return false;
  }
  // Opaque PNG: the back buffer's alpha is whatever blending left there.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    Log::Error("screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace fh::gl
