/*
 * Places the sprite's quad around its pivot in local space and derives the world box from it.
 * Without a sprite both shrink to the object's origin.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Inspector.h"
#include "platform/core/Transform.h"

namespace fh {

void SpriteRenderer::LocalCorners(glm::vec3 out[4]) const {
  const glm::vec2 size = sprite ? sprite->WorldSize() : glm::vec2(0.0f);
  const glm::vec2 pivot = sprite ? sprite->pivot : glm::vec2(0.5f);
  // The pivot lands on the local origin: a width of 2 with pivot 0.25 spans -0.5 to 1.5.
  const float x0 = -pivot.x * size.x, x1 = x0 + size.x;
  const float y0 = -pivot.y * size.y, y1 = y0 + size.y;
  out[0] = {x0, y0, 0};
  out[1] = {x0, y1, 0};
  out[2] = {x1, y1, 0};
  out[3] = {x1, y0, 0};
}

Bounds SpriteRenderer::bounds() const {
  glm::vec3 corners[4];
  LocalCorners(corners);
  const glm::mat4& m = WorldMatrix();
  // Starts from the first corner with no size, so that the box grows only around the quad's own
  // points; under rotation any of the four can be the outermost.
  Bounds b(glm::vec3(m * glm::vec4(corners[0], 1.0f)), glm::vec3(0.0f));
  for (int i = 1; i < 4; ++i) b.Encapsulate(glm::vec3(m * glm::vec4(corners[i], 1.0f)));
  return b;
}

void SpriteRenderer::Inspect(Inspector& in) {
  Renderer::Inspect(in);
  in.ReadOnly("sprite", sprite ? sprite->name : std::string());
  in.Field("color", color);
  in.Field("flipX", flipX);
  in.Field("flipY", flipY);
}

}  // namespace fh
