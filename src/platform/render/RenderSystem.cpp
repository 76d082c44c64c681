/*
 * Drives one frame: clears the visibility flags, then for each camera due runs the callbacks,
 * builds its view, culls and calls the back end. The list of visible renderers is one shared
 * buffer refilled per camera, so its contents last only until the next camera.
 */
#include "platform/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace fh {

RenderSystem& RenderSystem::Get() {
  static RenderSystem system;
  return system;
}

RenderSystem::RenderSystem() {
  RenderSettings::RegisterInspection();
  QualitySettings::RegisterInspection();
  Engine::Get().AddSystem(this);
}

void RenderSystem::SetBackend(RenderBackend* backend) { backend_ = backend ? backend : &null_; }

CameraView RenderSystem::MakeView(Camera& camera) {
  CameraView v;
  v.camera = &camera;
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.viewProjection = v.projection * v.view;
  v.position = camera.transform()->position();
  v.forward = camera.transform()->forward();
  const glm::ivec2 full = camera.targetTexture
                              ? glm::ivec2(camera.targetTexture->width(), camera.targetTexture->height())
                              : Camera::screenSize();
  // Adding 0.5 before the cast rounds to the nearest pixel: 0.25 of a width of 1366 is 341.5,
  // which becomes 342.
  v.viewport = {static_cast<int>(camera.rect.x * full.x + 0.5f), static_cast<int>(camera.rect.y * full.y + 0.5f),
                camera.pixelWidth(), camera.pixelHeight()};
  v.frustum = Frustum::FromMatrix(v.viewProjection);
  return v;
}

void RenderSystem::Cull(const CameraView& view, std::vector<Renderer*>& out) {
  out.clear();
  const int mask = view.camera->cullingMask;
  for (Renderer* r : Renderer::allRenderers()) {
    const int layer = r->sceneObject()->layer;
    // A mask of 5 has bits 0 and 2 set, so layer 1 is skipped. Layers outside 0 to 31 have no bit,
    // and shifting by them would be undefined, so the mask does not apply to them.
    if (layer >= 0 && layer < 32 && !(mask & (1 << layer))) continue;
    if (!view.frustum.Intersects(r->bounds())) continue;
    r->SetVisible(true);
    out.push_back(r);
  }
}

void RenderSystem::RenderFrame() {
  if (beforeDrawing) beforeDrawing();
  ++frames_;
  const bool cull = backend_->WantsVisible();
  // Cull only ever sets flags, so they are cleared once here and not per camera; a renderer seen
  // by one camera stays visible. When a back end stops wanting culling, one last pass removes the
  // flags left by the frame before.
  if (cull || culledLastFrame_)
    for (Renderer* r : Renderer::allRenderers()) r->SetVisible(false);
  culledLastFrame_ = cull;
  backend_->BeginFrame();
  for (Camera* camera : Camera::allCameras()) {
    // The counter was already raised, so an interval of 3 draws on frames 3, 6 and 9. A skipped
    // camera does not fire its callback either.
    if (camera->targetTexture && camera->drawInterval > 1 && frames_ % camera->drawInterval != 0) continue;
    // A callback may switch cameras off; a camera destroyed meanwhile is no longer listed.
    Ref<Camera> alive(camera);
    Camera::onPreRender.Fire(*camera);
    if (!alive || !camera->isActiveAndEnabled()) continue;
    // Built after the callback, so that a camera moved or a lens changed there takes effect in
    // this same frame.
    const CameraView view = MakeView(*camera);
    visible_.clear();
    if (cull) Cull(view, visible_);
    backend_->DrawCamera(view, visible_);
  }
  backend_->EndFrame();
}

// Callbacks are dropped along with the settings; the back end, the frame count and beforeDrawing
// are kept.
void RenderSystem::OnEngineReset() {
  Camera::onPreRender.Clear();
  RenderSettings::Reset();
  QualitySettings::Reset();
}

}  // namespace fh
