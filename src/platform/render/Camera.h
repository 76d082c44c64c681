#pragma once
// A camera: what is drawn and from where. Cameras draw in order each frame: those with a render
// target first, then the others, each group by ascending depth. Before each camera draws, the
// callbacks in Camera::onPreRender run with it (a scene component switches fog per camera
// there); the null back end runs them too, so headless runs behave like drawn ones.
#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/RenderTexture.h"

namespace fh {

class Camera;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A list of callbacks; adding the same function twice makes it run twice.
class CameraCallbacks {
 public:
  using Callback = std::function<void(Camera&)>;
  using Handle = uint64_t;
  Handle Add(Callback callback);
  // Removes one registration; false when the handle is unknown.
  bool Remove(Handle handle);
  void Fire(Camera& camera) const;
  int count() const { return static_cast<int>(entries_.size()); }
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::pair<Handle, Callback>> entries_;
  Handle next_ = 1;
};

class Camera final : public Component {
  FH_COMPONENT(Camera)

 public:
  float fieldOfView = 60.0f;     // vertical, degrees
  float nearClipPlane = 0.3f;    // metres; perspective cameras clamp it to at least 0.01
  float farClipPlane = 1000.0f;  // metres
  float depth = 0.0f;            // draw order: lower first
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor = Color::Rgb(49, 77, 121);
  bool orthographic = false;
  float orthographicSize = 5.0f;                 // half the view height in metres
  glm::vec4 rect{0, 0, 1, 1};                    // viewport x, y, width, height, 0..1 of the target
  int cullingMask = ~0;                          // layers drawn (bit n for layer n)
  std::shared_ptr<RenderTexture> targetTexture;  // null: the screen
  // With a target texture, the camera draws on every n-th frame only (its picture keeps the
  // last one between); values below 2 draw every frame. Screen cameras always draw.
  int drawInterval = 1;
  // Distances for picking a mesh's level of detail are multiplied by this: a small picture
  // (a mirror, a map) shows simpler meshes nearer than the screen does.
  float lodDistanceScale = 1.0f;

  // Run before each camera draws, in draw order.
  static inline CameraCallbacks onPreRender;

  static constexpr const char* kMainCameraTag = "MainCamera";
  // The first enabled camera tagged kMainCameraTag, or null.
  static Camera* main();
  // Enabled cameras on active objects, in draw order.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount();

  // Size of the screen in pixels (what cameras without a target draw into); the renderer and
  // the app keep it current.
  static void SetScreenSize(int width, int height);
  static glm::ivec2 screenSize();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  glm::mat4 worldToCameraMatrix() const;  // camera looks along its +Z
  glm::mat4 projectionMatrix() const;     // depth -1..1, w = distance along the view axis
  // Pixels from the bottom-left of the viewport; z is the distance in front of the camera.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  // The point at viewport (x, y in 0..1) and distance z in front of the camera.
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;
  void Inspect(Inspector& in) override;

 private:
  void Unregister();
  bool registered_ = false;
  uint64_t order_ = 0;  // registration order, to keep equal depths stable
};

}  // namespace fh
