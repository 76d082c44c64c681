#pragma once
// Cheap shadows: a soft dark blob on the ground under each shadow-casting mesh near the camera,
// shaped by the mesh's footprint and pushed away from the sun. Drawn only when the quality
// setting allows shadows and the sun casts them; the stencil buffer keeps overlapping blobs from
// darkening twice.
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlProgram.h"

namespace fh::gl {

struct DrawStats;

class GlShadowPass {
 public:
  static constexpr float kShadowDistance = 150.0f;  // metres from the camera
  static constexpr float kMaxHalfSize = 12.0f;      // metres: bigger things (terrain, roads, buildings) cast none

  bool Init(std::string* error);
  ~GlShadowPass();
  void Draw(const CameraView& view, const std::vector<Renderer*>& visible, DrawStats& stats);

 private:
  struct Blob {
    glm::vec4 centre, axisX, axisZ;
    float area;
  };
  std::unique_ptr<GlProgram> program_;
  GLuint vao_ = 0, buffer_ = 0;
  std::vector<Blob> blobs_;
};

}  // namespace fh::gl
