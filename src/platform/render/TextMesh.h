#pragma once
// A 3D text label in the object's XY plane, read from -Z (the side a camera looking along +Z
// sees), like a sign. `characterSize` is the em height in metres; `fontSize` only chooses the
// resolution the font is baked at.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextAnchor.h"

namespace fh {

enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Renderer {
  FH_COMPONENT(TextMesh)

 public:
  std::string text;
  std::shared_ptr<Font> font;  // null: DejaVu Sans
  int fontSize = 48;           // bake size, pixels
  float characterSize = 1.0f;  // em height, metres
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  Color color = Color::White();

  TextMesh() { castShadows = false; }

  struct Quad {
    glm::vec3 corners[4];  // local space: top-left, top-right, bottom-right, bottom-left
    glm::vec2 uvMin, uvMax;
  };
  // The glyph quads in local space, and the atlas they sample (null when no font is at hand).
  const FontAtlas* Build(std::vector<Quad>& out);

  RendererKind kind() const override { return RendererKind::Text; }
  Bounds bounds() const override;
  void Inspect(Inspector& in) override;

 private:
  Font* ActiveFont() const;
  mutable Bounds localBounds_;
  mutable std::string boundsText_;
  mutable int boundsKey_[2] = {-1, -1};
  mutable float boundsSize_ = -1;
};

}  // namespace fh
