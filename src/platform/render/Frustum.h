#pragma once
// The six planes of a view volume, from a view-projection matrix (GL depth -1..1).
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Bounds.h"

namespace fh {

struct Frustum {
  glm::vec4 planes[6];  // xyz normal pointing inside, w distance

  static Frustum FromMatrix(const glm::mat4& viewProjection) {
    Frustum f;
    const glm::mat4 m = glm::transpose(viewProjection);
    f.planes[0] = m[3] + m[0];
    f.planes[1] = m[3] - m[0];
    f.planes[2] = m[3] + m[1];
    f.planes[3] = m[3] - m[1];
    f.planes[4] = m[3] + m[2];
    f.planes[5] = m[3] - m[2];
    return f;
  }
  bool Intersects(const Bounds& b) const {
    for (const glm::vec4& p : planes) {
      const float r = b.extents.x * std::abs(p.x) + b.extents.y * std::abs(p.y) + b.extents.z * std::abs(p.z);
      if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w < -r) return false;
    }
    return true;
  }
};

}  // namespace fh
