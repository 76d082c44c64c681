/*
 * Keeps a process-wide list of enabled cameras and turns each one's settings into matrices and
 * point conversions. OnEnable adds a camera to the list; OnDisable and the destructor both take it
 * out, so the raw pointers don't outlive their cameras. main and allCameras read that list, while
 * the pixel sizes feed aspect, which feeds projectionMatrix and through it the conversions.
 * Matrices are rebuilt on each call, so a changed field or transform takes effect at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace fh {
namespace {

std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}
glm::ivec2 gScreenSize{1280, 720};
uint64_t gNextOrder = 1;

}  // namespace

// Handles count up from 1 and are not reused, even after Clear, so a stale handle cannot remove a
// later registration.
CameraCallbacks::Handle CameraCallbacks::Add(Callback callback) {
  const Handle h = next_++;
  entries_.emplace_back(h, std::move(callback));
  return h;
}

bool CameraCallbacks::Remove(Handle handle) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == handle; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

void CameraCallbacks::Fire(Camera& camera) const {
  // A copy: a callback may add or remove callbacks.
  const auto entries = entries_;
  // Because the copy is walked, a callback removed during this round still runs in it, and one
  // added now first runs at the next Fire.
  for (const auto& [handle, callback] : entries)
    if (callback) callback(camera);
}

void Camera::OnEnable() {
  RenderSystem::Get();
  if (registered_) return;
  Registry().push_back(this);
  registered_ = true;
  // A camera that is disabled and enabled again gets a new, higher number, so it moves behind its
  // equals in main and allCameras.
  order_ = gNextOrder++;
}

void Camera::OnDisable() { Unregister(); }
Camera::~Camera() { Unregister(); }

void Camera::Unregister() {
  if (!registered_) return;
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  registered_ = false;
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Registry())
    if (c->sceneObject()->CompareTag(kMainCameraTag) && (!best || c->order_ < best->order_)) best = c;
  return best;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out = Registry();
  // std::sort is not stable, so the unique order_ settles ties. Depths 5 with a texture, 0 and 1
  // without, come out as 5, 0, 1. The list sorted is a copy, so registration order stays
  // untouched.
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    if (ta != tb) return ta;
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->order_ < b->order_;
  });
  return out;
}

int Camera::allCamerasCount() { return static_cast<int>(Registry().size()); }

void Camera::SetScreenSize(int w, int h) { gScreenSize = {std::max(w, 1), std::max(h, 1)}; }
glm::ivec2 Camera::screenSize() { return gScreenSize; }

// Rounds to the nearest pixel: 1281 wide with rect.z 0.5 gives 641. The minimum of 1 keeps aspect
// from dividing by zero.
int Camera::pixelWidth() const {
  const int full = targetTexture ? targetTexture->width() : gScreenSize.x;
  return std::max(1, static_cast<int>(full * rect.z + 0.5f));
}
int Camera::pixelHeight() const {
  const int full = targetTexture ? targetTexture->height() : gScreenSize.y;
  return std::max(1, static_cast<int>(full * rect.w + 0.5f));
}
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Built from position and rotation alone, so the object's scale does not distort the view.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  const float farPlane = std::max(farClipPlane, nearClipPlane + 0.01f);
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farPlane);
  }
  const float nearPlane = std::max(nearClipPlane, 0.01f);
  // Both planes are forced apart, as equal ones would divide by zero. Near 0.001 and far 0.005
  // give farPlane 0.011, then near 0.01 and far 0.02.
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), nearPlane,
                               std::max(farPlane, nearPlane + 0.01f));
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix() * view;
  // A point in the camera's own plane has w near 0, so a tiny divisor stands in. Behind the camera
  // w is negative and x and y come out mirrored; check that the returned z is positive.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  const glm::ivec2 full = targetTexture ? glm::ivec2(targetTexture->width(), targetTexture->height()) : gScreenSize;
  return {(rect.x + v.x * rect.z) * full.x, (rect.y + v.y * rect.w) * full.y, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 vp) const {
  // Unprojects the viewport position on the near and far planes, then slides along that line to
  // the wanted view depth. This works for perspective and orthographic alike, and a depth outside
  // the clip planes extrapolates.
  const glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  const glm::vec4 nearPoint = inv * glm::vec4(vp.x * 2 - 1, vp.y * 2 - 1, -1, 1);
  const glm::vec4 farPoint = inv * glm::vec4(vp.x * 2 - 1, vp.y * 2 - 1, 1, 1);
  const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
  const glm::mat4 view = worldToCameraMatrix();
  const float za = (view * glm::vec4(a, 1)).z, zb = (view * glm::vec4(b, 1)).z;
  const float t = std::abs(zb - za) > 1e-6f ? (vp.z - za) / (zb - za) : 0.0f;
  return a + (b - a) * t;
}

void Camera::Inspect(Inspector& in) {
  in.Property(
      "enabled", [this] { return enabled(); }, [this](bool v) { set_enabled(v); });
  in.Field("fieldOfView", fieldOfView);
  in.Field("nearClipPlane", nearClipPlane);
  in.Field("farClipPlane", farClipPlane);
  in.Field("depth", depth);
  in.Field("clearFlags", clearFlags);
  in.Field("backgroundColor", backgroundColor);
  in.Field("orthographic", orthographic);
  in.Field("orthographicSize", orthographicSize);
  in.Field("rect", rect);
  in.Field("cullingMask", cullingMask);
  in.Field("drawInterval", drawInterval);
  in.Field("lodDistanceScale", lodDistanceScale);
  in.ReadOnly("targetTexture", targetTexture ? targetTexture->name : std::string());
  in.ReadOnly("pixelWidth", pixelWidth());
  in.ReadOnly("pixelHeight", pixelHeight());
}

}  // namespace fh
