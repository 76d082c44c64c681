#include "content/menu/MenuIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/render/ProceduralTexture.h"
#include "platform/render/Texture2D.h"

namespace fh::content::widgets {
namespace {

constexpr int kIconSize = 64;

// Signed distance of p to a rounded box centred at c with half size h and corner radius r.
float RoundedBox(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) {
  const glm::vec2 q = glm::abs(p - c) - h + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

// Paints an icon from a shader: colour of a point in 0..1 icon space, alpha from its coverage.
std::shared_ptr<Texture2D> Paint(const std::function<Color(glm::vec2)>& shade) {
  auto texture = Texture2D::Create(kIconSize, kIconSize, TextureFormat::RGBA32, false);
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x)
      texture->SetPixel(x, y, shade({(x + 0.5f) / kIconSize, (y + 0.5f) / kIconSize}));
  texture->Apply();
  return texture;
}

// Coverage of a shape from its signed distance in icon units (one pixel of soft edge).
float Cover(float distance) { return std::clamp(0.5f - distance * kIconSize, 0.0f, 1.0f); }

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

}  // namespace

std::shared_ptr<Texture2D> LockIcon() {
  static const auto icon = Paint([](glm::vec2 p) {
    const float body = RoundedBox(p, {0.5f, 0.36f}, {0.30f, 0.22f}, 0.06f);
    const float ring = std::abs(Circle(p, {0.5f, 0.58f}, 0.19f)) - 0.055f;
    const float shackle = p.y > 0.55f ? ring : 1.0f;  // the arc above the body
    const float hole = Circle(p, {0.5f, 0.38f}, 0.055f);
    const Color gold = Color::Rgb(255, 196, 46), steel = Color::Rgb(214, 222, 232), dark = Color::Rgb(90, 60, 10);
    if (Cover(hole) > 0.5f && Cover(body) > 0) return dark;
    if (Cover(body) > 0) return WithAlpha(gold, Cover(body));
    return WithAlpha(steel, Cover(shackle));
  });
  return icon;
}

std::shared_ptr<Texture2D> CoinIcon() {
  static const auto icon = Paint([](glm::vec2 p) {
    const float outer = Circle(p, {0.5f, 0.5f}, 0.46f);
    const float inner = std::abs(Circle(p, {0.5f, 0.5f}, 0.33f)) - 0.03f;
    const float shine = 0.85f + 0.3f * (p.y - 0.5f);
    Color c = inner < 0 ? Color::Rgb(214, 140, 10) : Color::Rgb(255, 204, 50);
    c = {std::min(1.0f, c.r * shine), std::min(1.0f, c.g * shine), std::min(1.0f, c.b * shine), 1};
    return WithAlpha(c, Cover(outer));
  });
  return icon;
}

std::shared_ptr<Texture2D> DotIcon() {
  static const auto icon = Paint([](glm::vec2 p) {
    return WithAlpha(Color::White(), Cover(Circle(p, {0.5f, 0.5f}, 0.46f)));
  });
  return icon;
}

std::shared_ptr<Texture2D> VerticalGradient(Color top, Color bottom) {
  constexpr int kRows = 64;
  auto texture = Texture2D::Create(4, kRows, TextureFormat::RGBA32, false);
  for (int y = 0; y < kRows; ++y) {
    const float t = static_cast<float>(y) / (kRows - 1);  // row 0 is the bottom
    const Color c(bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                  bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t);
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, c);
  }
  texture->Apply();
  return texture;
}

std::shared_ptr<Texture2D> RaceFlag() {
  static const auto flag = ProceduralTexture::Checker(128, 8, Color::Rgb(20, 20, 24), Color::Rgb(236, 236, 236));
  return flag;
}

}  // namespace fh::content::widgets
