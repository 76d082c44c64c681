#pragma once
// Visible light cones of spot lights with `beam` set (headlamps): additive, brightest at the
// lamp, soft at the rim and the far end.
#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlProgram.h"

namespace fh::gl {

struct DrawStats;

class GlBeamPass {
 public:
  static constexpr float kBeamStrength = 0.12f;  // share of the light's colour x intensity the air glows with
  static constexpr int kSegments = 24;

  bool Init(std::string* error);
  ~GlBeamPass();
  void Draw(const CameraView& view, DrawStats& stats);

 private:
  std::unique_ptr<GlProgram> program_;
  GLuint vao_ = 0, buffer_ = 0;
  int vertexCount_ = 0;
};

}  // namespace fh::gl
