#pragma once
// What draws a frame. The render system walks the cameras, runs the callbacks before each one,
// culls, and hands each camera's view and visible renderers to the back end. The null back end
// only counts; the GL back end draws.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/Frustum.h"

namespace fh {

class Camera;
class Renderer;

struct CameraView {
  Camera* camera = nullptr;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 forward{0, 0, 1};
  glm::ivec4 viewport{0};  // x, y, width, height in target pixels (y from the bottom)
  Frustum frustum;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void BeginFrame() {}
  // False when the back end ignores what is visible: the render system then skips culling,
  // hands it an empty list and leaves every renderer's isVisible false.
  virtual bool WantsVisible() const { return true; }
  // `visible` holds the enabled renderers inside the camera's view and culling mask.
  virtual void DrawCamera(const CameraView& view, const std::vector<Renderer*>& visible) = 0;
  virtual void EndFrame() {}
};

}  // namespace fh
