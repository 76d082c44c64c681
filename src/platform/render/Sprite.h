#pragma once
// A sprite: a rectangle of a texture with a pivot, shown by SpriteRenderer in the world (and
// usable by the UI's images).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "platform/render/Texture2D.h"

namespace fh {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture2D> texture;
  glm::vec4 rect{0.0f};   // x, y, width, height in texture pixels (y from the bottom); 0 size: whole texture
  glm::vec2 pivot{0.5f};  // 0..1 within the rect
  float pixelsPerUnit = 100.0f;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f) {
    auto s = std::make_shared<Sprite>();
    s->name = texture ? texture->name : std::string();
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
  }
  // The rect actually used: the whole texture when none was set.
  glm::vec4 PixelRect() const {
    if (rect.z > 0 && rect.w > 0) return rect;
    return texture ? glm::vec4(0, 0, texture->width(), texture->height()) : glm::vec4(0.0f);
  }
  // Size in world units.
  glm::vec2 WorldSize() const {
    const glm::vec4 r = PixelRect();
    return glm::vec2(r.z, r.w) / (pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f);
  }
};

}  // namespace fh
