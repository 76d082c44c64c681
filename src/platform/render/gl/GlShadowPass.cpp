/*
 * Draws the sun's shadows as dark, soft-edged quads on the ground, one for each visible mesh that
 * casts a shadow and passes the size and distance tests. Init builds the program and the vertex
 * layout and must succeed before Draw is called. Draw turns each mesh's bounds into a flat
 * footprint, stretches it away from the sun, sorts the results by area and sends them as one
 * instanced draw. It relies on a stencil buffer that is zero where shadows may fall.
 */
#include "platform/render/gl/GlShadowPass.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/GlDrawStats.h"
#include "platform/render/gl/GlShaders.h"

namespace fh::gl {
namespace {

constexpr float kBaseStrength = 0.55f;  // darkening at the blob's centre under a full sun

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0, v.z}; }
// Size of the cross product on the ground plane: zero for parallel axes. Fed with half axes it
// gives a quarter of the footprint's area, which is enough for comparing.
float Area(glm::vec3 a, glm::vec3 b) { return std::abs(a.x * b.z - a.z * b.x); }

}  // namespace

bool GlShadowPass::Init(std::string* error) {
  program_ = GlProgram::Create(shaders::kBlobVertex, shaders::kBlobFragment, "", error);
  if (!program_) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(glm::vec4) * 3);
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(i * sizeof(glm::vec4)));
    // Attributes advance once per blob, not per vertex; the four corners come from gl_VertexID in
    // the shader.
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  return true;
}

GlShadowPass::~GlShadowPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void GlShadowPass::Draw(const CameraView& view, const std::vector<Renderer*>& visible, DrawStats& stats) {
  const Light* sun = Light::main();
  if (!QualitySettings::ShadowsEnabled() || !sun || sun->shadows == LightShadows::None || sun->intensity <= 0.05f)
    return;
  const glm::vec3 travel = sun->transform()->forward();  // the direction sunlight travels
  // Ground shift of a shadow per unit of height: travel (0.6, -0.8, 0) gives 0.75. The floor of
  // 0.35 limits the length under a low sun and avoids a division by zero at the horizon.
  const glm::vec3 push = Flat(travel) / std::max(-travel.y, 0.35f);
  const float strength = kBaseStrength * std::clamp(sun->shadowStrength, 0.0f, 1.0f) * std::min(sun->intensity, 1.0f);
  const bool hard = sun->shadows == LightShadows::Hard || QualitySettings::shadows == ShadowQuality::HardOnly;
  blobs_.clear();
  for (Renderer* r : visible) {
    if (r->kind() != RendererKind::Mesh || !r->castShadows) continue;
    const Mesh* mesh = static_cast<MeshRenderer*>(r)->mesh();
    if (!mesh) continue;
    const Bounds world = r->bounds();
    if (world.extents.y < 0.05f || glm::length(world.center - view.position) > kShadowDistance) continue;
    const glm::mat4& m = r->WorldMatrix();
    const Bounds& local = mesh->bounds();
    // Of the three local axes, the two that span the largest footprint on the ground.
    const glm::vec3 axes[3] = {Flat(glm::vec3(m[0]) * local.extents.x), Flat(glm::vec3(m[1]) * local.extents.y),
                               Flat(glm::vec3(m[2]) * local.extents.z)};
    // Starts with the local x and z axes, the usual footprint of an upright object; another pair
    // must be strictly larger, so ties keep the earlier one.
    int a = 0, b = 2;
    float best = Area(axes[0], axes[2]);
    if (Area(axes[0], axes[1]) > best) best = Area(axes[0], axes[1]), a = 0, b = 1;
    if (Area(axes[1], axes[2]) > best) best = Area(axes[1], axes[2]), a = 1, b = 2;
    // Dropping near-zero axes here also protects the normalize calls below.
    if (best < 1e-4f || glm::length(axes[a]) < 1e-3f || glm::length(axes[b]) < 1e-3f ||
        std::max(glm::length(axes[a]), glm::length(axes[b])) > kMaxHalfSize)
      continue;
    // The footprint swept from the base to where the top's shadow lands: centre moved half the
    // sweep away from the sun, each axis stretched by the sweep's share along it.
    const glm::vec3 centre = glm::vec3(m * glm::vec4(local.center, 1.0f));
    const glm::vec3 halfSweep = push * (world.size().y * 0.5f);
    // The base is lifted by 0.02 so that the quad does not lie in the same plane as the ground.
    const glm::vec3 ground = glm::vec3(centre.x, world.min().y + 0.02f, centre.z) + halfSweep;
    glm::vec3 axisA = axes[a], axisB = axes[b];
    // Example: half axis 1 along x, height 2 and push 0.75 give a half sweep of 0.75. The axis
    // grows to 1.75 and the centre moves by 0.75, covering -1 to 2.5: the base (-1 to 1) and the
    // top's shadow (0.5 to 2.5).
    axisA += glm::normalize(axisA) * std::abs(glm::dot(halfSweep, glm::normalize(axisA)));
    axisB += glm::normalize(axisB) * std::abs(glm::dot(halfSweep, glm::normalize(axisB)));
    const float softness = hard ? 0.15f : 0.5f;
    blobs_.push_back({glm::vec4(ground, strength), glm::vec4(axisA, softness), glm::vec4(axisB, 0), best});
  }
  if (blobs_.empty()) return;
  // Largest first: where blobs overlap, the stencil keeps the first one drawn.
  std::sort(blobs_.begin(), blobs_.end(), [](const Blob& x, const Blob& y) { return x.area > y.area; });
  std::vector<glm::vec4> data;
  data.reserve(blobs_.size() * 3);
  for (const Blob& blob : blobs_) data.insert(data.end(), {blob.centre, blob.axisX, blob.axisZ});
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(glm::vec4)), data.data(), GL_STREAM_DRAW);

  program_->Use();
  glBindVertexArray(vao_);
  glEnable(GL_BLEND);
  // Multiplies what is on the screen by 1 - alpha, so a strength of 0.55 leaves 45 percent.
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glEnable(GL_STENCIL_TEST);
  // A pixel is darkened only while its stencil is 0, and drawing raises it to 1, so overlapping
  // blobs do not add up to a darker patch.
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(blobs_.size()));
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(blobs_.size()) * 2;
  // Sets fixed values, not the ones found on entry: the draws that follow get depth writes,
  // GL_LESS and culling on, blending off.
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

}  // namespace fh::gl
