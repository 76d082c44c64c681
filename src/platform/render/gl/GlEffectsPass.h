#pragma once
// Everything built as camera-dependent quads on the CPU each frame: line renderers (ribbons),
// sprites, 3D text labels and particles. Sorted by sorting order, then back to front, and
// drawn blended over the scene with depth testing.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlProgram.h"

namespace fh {
class Texture;
class LineRenderer;
class SpriteRenderer;
class TextMesh;
class ParticleSystem;
}  // namespace fh

namespace fh::gl {

class GlResourceCache;
struct DrawStats;

class GlEffectsPass {
 public:
  bool Init(std::string* error);
  ~GlEffectsPass();
  void Draw(const CameraView& view, const std::vector<Renderer*>& visible, GlResourceCache& cache, DrawStats& stats);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    uint8_t color[4];
  };
  struct Batch {
    const Texture* texture;
    Color tint;
    bool additive;
    size_t first, count;  // vertices
  };
  void Quad(const glm::vec3 corners[4], glm::vec2 uvMin, glm::vec2 uvMax, Color color);
  void Quad(const glm::vec3 corners[4], const glm::vec2 uvs[4], Color color);
  void AddLine(const CameraView& view, LineRenderer& line);
  void AddSprite(SpriteRenderer& sprite);
  void AddText(TextMesh& text);
  void AddParticles(const CameraView& view, ParticleSystem& particles);
  void BeginBatch(const Renderer& r, const Texture* texture, Color tint);

  std::unique_ptr<GlProgram> program_;
  GLuint vao_ = 0, buffer_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
};

}  // namespace fh::gl
