#pragma once
// The sky behind everything: the RenderSettings sky material's gradient (or panorama), its sun
// disc and glow, scaled by "_Exposure", drawn at the far plane after the opaque geometry.
#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlProgram.h"

namespace fh::gl {

class GlResourceCache;
struct DrawStats;

class GlSkyPass {
 public:
  bool Init(std::string* error);
  ~GlSkyPass();
  void Draw(const CameraView& view, GlResourceCache& cache, DrawStats& stats);

 private:
  std::unique_ptr<GlProgram> gradient_, panorama_;
  GLuint emptyVao_ = 0;
};

}  // namespace fh::gl
