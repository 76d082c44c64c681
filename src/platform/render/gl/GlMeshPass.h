#pragma once
// Draws mesh renderers. Opaque and cutout items are sorted by shader, material, mesh and
// submesh, and every run of equal keys becomes one instanced draw (per-instance model and
// normal matrices streamed in one buffer per camera), so thousands of boxes cost a few dozen
// draw calls. Transparent items are drawn back to front after the opaque ones.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlProgram.h"

namespace fh {
class Material;
class Mesh;
}  // namespace fh

namespace fh::gl {

class GlResourceCache;
struct DrawStats;

class GlMeshPass {
 public:
  // Shader variants, compiled on first use: what a material does not need costs nothing per
  // pixel (the software rasteriser runs every branch).
  // Bits 5..7 hold the number of pixel lights (0..4), bits 8..9 the fog (none, linear,
  // exponential, exponential squared). kVertexSpecular works the highlight out per vertex, for
  // geometry so large (ground, blocks of facades) that a per-pixel highlight would cost a good
  // share of the frame for a faint sheen.
  enum Variant {
    kLit = 1,
    kAlphaTest = 2,
    kTextured = 4,
    kEmission = 8,
    kSpecular = 16,
    kLightShift = 5,
    kFogShift = 8,
    kVertexSpecular = 1 << 10
  };
  // Bounds of a larger radius (metres) get kVertexSpecular instead of kSpecular.
  static constexpr float kPixelSpecularRadius = 10.0f;
  // Opaque things of a larger bounds radius (metres: ground chunks, blocks of facades) are
  // drawn after the rest: most of them lies behind what stands on or in front of them.
  static constexpr float kBackdropRadius = 150.0f;

  bool Init(std::string* error);
  ~GlMeshPass();
  // Gathers this camera's mesh items and streams their instance data. `lights` are the pixel
  // lights of the frame block (xyz position, w range); items out of their reach skip them.
  void Prepare(const CameraView& view, const std::vector<Renderer*>& visible, const std::vector<glm::vec4>& lights);
  void DrawOpaque(GlResourceCache& cache, DrawStats& stats);
  void DrawTransparent(GlResourceCache& cache, DrawStats& stats);

 private:
  struct Item {
    int queue;
    int program;
    const Material* material;
    const Mesh* mesh;
    int subMesh;
    bool mirrored;
    float distance;  // camera to bounds centre, metres
    float nearest;   // camera to the closest the bounds can be, metres
    const Renderer* renderer;
    bool backdrop;  // bounds wider than kBackdropRadius
  };
  struct Instance {
    glm::vec4 model[4];
    glm::vec4 normal[3];
  };
  struct Run {
    size_t first, count;  // into instances_
    const Item* item;     // the first of `count` consecutive items
    float nearest;
  };
  void BuildRuns(std::vector<Item>& items, std::vector<Run>& runs, bool sortBackToFront);
  void DrawRuns(const std::vector<Run>& runs, GlResourceCache& cache, DrawStats& stats, bool transparent);
  void BindMaterial(GlProgram& program, const Material& m, GlResourceCache& cache);
  void BindInstances(size_t first);
  GlProgram* Program(int variant, std::string* error = nullptr);  // null: failed to build (logged)

  std::map<int, std::unique_ptr<GlProgram>> programs_;  // null entries failed to compile
  std::vector<Item> opaque_, transparent_;
  std::vector<Run> opaqueRuns_, transparentRuns_;
  std::vector<Instance> instances_;
  GLuint instanceBuffer_ = 0;
};

}  // namespace fh::gl
