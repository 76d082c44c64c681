/*
 * Draws a glowing cone for each lit spot light that asks for one. Init builds a single unit cone,
 * and Draw stretches it per light with a model matrix, so no geometry is uploaded per frame. Init
 * must have succeeded before Draw, which changes blend, depth and cull state only once a cone
 * passes the frustum test, and then sets it back.
 */
#include "platform/render/gl/GlBeamPass.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/gl/GlDrawStats.h"
#include "platform/render/gl/GlShaders.h"

namespace fh::gl {

bool GlBeamPass::Init(std::string* error) {
  program_ = GlProgram::Create(shaders::kBeamVertex, shaders::kBeamFragment, "", error);
  if (!program_) return false;
  // Apex at the origin, a ring of radius 1 at z = 1: triangles from the apex to each segment.
  std::vector<glm::vec3> vertices;
  // Unindexed triangles, three vertices per segment: 24 segments give 72 vertices. The far end has
  // no cap.
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = glm::two_pi<float>() * i / kSegments, a1 = glm::two_pi<float>() * (i + 1) / kSegments;
    vertices.insert(vertices.end(),
                    {glm::vec3(0.0f), {std::cos(a0), std::sin(a0), 1}, {std::cos(a1), std::sin(a1), 1}});
  }
  vertexCount_ = static_cast<int>(vertices.size());
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(glm::vec3)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
  glBindVertexArray(0);
  return true;
}

GlBeamPass::~GlBeamPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void GlBeamPass::Draw(const CameraView& view, DrawStats& stats) {
  bool started = false;
  for (const Light* l : Light::allLights()) {
    if (l->type != LightType::Spot || !l->beam || l->intensity <= 0) continue;
    const Transform* t = l->transform();
    const float range = std::max(l->range, 0.1f);
    // Radius of the far ring: a 60 degree spot with range 10 gives tan(30) * 10 = 5.77. The clamp
    // keeps the half angle below 90 degrees, where the tangent has no finite value.
    const float radius = std::tan(glm::radians(std::clamp(l->spotAngle, 1.0f, 170.0f) * 0.5f)) * range;
    const glm::vec3 apex = t->position();
    // Skip cones wholly outside the view: test the sphere around the cone.
    const glm::vec3 mid = apex + t->forward() * (range * 0.5f);
    // Distance from the cone's middle to its rim, which is farther than the apex: range 10 and
    // radius 5.77 give 7.64.
    const float bound = std::sqrt(range * range * 0.25f + radius * radius);
    if (!view.frustum.Intersects(Bounds(mid, glm::vec3(bound * 2.0f)))) continue;
    if (!started) {
      program_->Use();
      glBindVertexArray(vao_);
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE);
      // Cones test depth but do not write it, so they cannot hide each other; additive blending
      // makes their order irrelevant. With culling off, both walls are drawn, also when the camera
      // is inside.
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      started = true;
    }
    // Applied right to left: the unit cone is scaled to radius and range, turned, then moved to
    // the lamp.
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), apex) * glm::mat4_cast(t->rotation()) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(radius, radius, range));
    glUniformMatrix4fv(program_->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    const float k = l->intensity * kBeamStrength;
    glUniform4f(program_->Uniform("uBeamColor"), l->color.r * k, l->color.g * k, l->color.b * k, 1.0f);
    glUniform4f(program_->Uniform("uBeamApex"), apex.x, apex.y, apex.z, 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
    ++stats.drawCalls;
    stats.triangles += vertexCount_ / 3;
  }
  if (!started) return;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

}  // namespace fh::gl
