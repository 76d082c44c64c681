#pragma once
// An axis-aligned box: centre and half extents, in whatever space its owner says.
#include <algorithm>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace fh {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half size, never negative

  Bounds() = default;
  Bounds(glm::vec3 c, glm::vec3 size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(glm::vec3 lo, glm::vec3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  void Encapsulate(glm::vec3 p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
  bool Contains(glm::vec3 p) const {
    const glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  // The box around this box after an affine transform.
  Bounds Transformed(const glm::mat4& m) const {
    Bounds out;
    out.center = glm::vec3(m * glm::vec4(center, 1.0f));
    for (int row = 0; row < 3; ++row)
      out.extents[row] =
          std::abs(m[0][row]) * extents.x + std::abs(m[1][row]) * extents.y + std::abs(m[2][row]) * extents.z;
    return out;
  }
};

}  // namespace fh
