/*
 * Stores a line's points and supplies them in world space along with a box around them.
 * WorldPositions applies the object's matrix unless useWorldSpace is set, and bounds builds on its
 * result, so both agree on where the line is. Nothing is cached, so moved points count at the next
 * call.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/core/Transform.h"

namespace fh {

// Existing points survive a resize, new ones start at the origin, and a negative count empties the
// line.
void LineRenderer::set_positionCount(int n) { positions_.resize(static_cast<size_t>(std::max(n, 0)), glm::vec3(0.0f)); }

void LineRenderer::SetPosition(int index, glm::vec3 p) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer on " + sceneObject()->name + ": position index " + std::to_string(index) +
                    " out of range (" + std::to_string(positionCount()) + ")");
    return;
  }
  positions_[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<glm::vec3> points) { positions_ = std::move(points); }

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<glm::vec3> out;
  out.reserve(positions_.size());
  const glm::mat4& m = WorldMatrix();
  for (const auto& p : positions_) out.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
  return out;
}

Bounds LineRenderer::bounds() const {
  const auto points = WorldPositions();
  if (points.empty()) return Bounds(transform()->position(), glm::vec3(0.0f));
  // Starts from the first point, since a default box would wrongly take in the world origin.
  Bounds b(points[0], glm::vec3(0.0f));
  for (const auto& p : points) b.Encapsulate(p);
  const float w = std::max(startWidth, endWidth) * widthMultiplier;
  // Grows each side by half the widest width: widths 0.2 and 0.4 with multiplier 2 add 0.4.
  b.extents += glm::vec3(w * 0.5f);
  return b;
}

void LineRenderer::Inspect(Inspector& in) {
  Renderer::Inspect(in);
  in.Field("startWidth", startWidth);
  in.Field("endWidth", endWidth);
  in.Field("widthMultiplier", widthMultiplier);
  in.Field("startColor", startColor);
  in.Field("endColor", endColor);
  in.Field("useWorldSpace", useWorldSpace);
  in.Field("loop", loop);
  in.Property(
      "positionCount", [this] { return positionCount(); }, [this](int n) { set_positionCount(n); });
  in.Field("positions", positions_);
}

}  // namespace fh
