/*
 * Lays text out as textured quads and computes the world box used for culling. Build works in
 * atlas pixels with y down, first measuring the lines, then aligning each within the widest, and
 * finally converts to metres around the anchor. The box is measured separately, without laying out
 * glyphs, so both paths must agree on scale and anchor.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>

#include "platform/core/Inspector.h"
#include "platform/core/Transform.h"

namespace fh {
namespace {

// Fraction of the block's size the anchor sits at, x from the left and y from the top.
glm::vec2 AnchorFraction(TextAnchor a) { return {HorizontalOf(a) * 0.5f, VerticalOf(a) * 0.5f}; }

// The loop runs one step past the end so that the last line is stored too: "a\n" gives "a" and an
// empty line. The views point into the given text, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view s) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == '\n') {
      lines.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  return lines;
}

}  // namespace

Font* TextMesh::ActiveFont() const { return font ? font.get() : Font::Default().get(); }

const FontAtlas* TextMesh::Build(std::vector<Quad>& out) {
  out.clear();
  Font* f = ActiveFont();
  // With no font or no text the caller gets null and an empty list, so there is nothing to draw.
  if (!f || text.empty()) return nullptr;
  const FontAtlas& atlas = f->Atlas(fontSize);
  const float px = static_cast<float>(atlas.pixelSize);
  // A run of pixelSize pixels spans characterSize metres, so a larger font size adds pixels
  // without enlarging the text in the world. With characterSize 0.5 and 32 pixels, one pixel is
  // 1/64 metre.
  const float scale = characterSize / px;  // metres per atlas pixel
  const float lineStep = atlas.lineHeight * lineSpacing;
  const auto lines = SplitLines(text);
  float widest = 0;
  std::vector<float> widths;
  // All lines are measured before any is placed, because alignment needs the widest.
  for (auto line : lines) {
    widths.push_back(f->Measure(line, atlas.pixelSize).x);
    widest = std::max(widest, widths.back());
  }
  const glm::vec2 blockSize{widest, lineStep * static_cast<float>(lines.size())};
  // A block of 100 by 40 pixels anchored at its middle centre gives (50, 20), the point that ends
  // up at the local origin.
  const glm::vec2 anchorAt = AnchorFraction(anchor) * blockSize;
  std::vector<GlyphQuad> glyphs;
  for (size_t i = 0; i < lines.size(); ++i) {
    // With a widest line of 100, a line of 60 has 40 to spare: it starts at 0 when left aligned,
    // 20 when centred and 40 otherwise.
    const float slack = widest - widths[i];
    const float x = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? slack * 0.5f : slack;
    glyphs.clear();
    f->Layout(lines[i], atlas.pixelSize, {x, atlas.ascent + lineStep * static_cast<float>(i)}, glyphs);
    for (const GlyphQuad& g : glyphs) {
      // Pixels (y down from the block's top-left) to metres (y up from the anchor).
      auto local = [&](float gx, float gy) {
        return glm::vec3((gx - anchorAt.x) * scale, (anchorAt.y - gy) * scale, 0);
      };
      out.push_back(
          {{local(g.min.x, g.min.y), local(g.max.x, g.min.y), local(g.max.x, g.max.y), local(g.min.x, g.max.y)},
           g.uvMin,
           g.uvMax});
    }
  }
  return &atlas;
}

Bounds TextMesh::bounds() const {
  Font* f = ActiveFont();
  // Empty text still has a position, so it yields a box of no size there.
  if (!f || text.empty()) return Bounds(transform()->position(), glm::vec3(0.0f));
  if (boundsText_ != text || boundsKey_[0] != fontSize || boundsKey_[1] != static_cast<int>(anchor) ||
      boundsSize_ != characterSize * lineSpacing) {
    const FontAtlas& atlas = f->Atlas(fontSize);
    const float scale = characterSize / static_cast<float>(atlas.pixelSize);
    glm::vec2 size = f->Measure(text, atlas.pixelSize) * scale;
    size.y *= lineSpacing;
    const glm::vec2 a = AnchorFraction(anchor) * size;
    // The block reaches from its anchor up by a.y and down by the rest: a lower anchor gives 0 to
    // size.y, an upper one -size.y to 0.
    localBounds_ = Bounds::FromMinMax({-a.x, a.y - size.y, 0}, {size.x - a.x, a.y, 0});
    boundsText_ = text;
    boundsKey_[0] = fontSize;
    boundsKey_[1] = static_cast<int>(anchor);
    boundsSize_ = characterSize * lineSpacing;
  }
  // The kept box is local and is transformed on each call, so moving the object needs no new
  // measuring.
  return localBounds_.Transformed(WorldMatrix());
}

void TextMesh::Inspect(Inspector& in) {
  Renderer::Inspect(in);
  in.Field("text", text);
  in.Field("fontSize", fontSize);
  in.Field("characterSize", characterSize);
  in.Field("lineSpacing", lineSpacing);
  in.Field("anchor", anchor);
  in.Field("alignment", alignment);
  in.Field("color", color);
  in.ReadOnly("font", ActiveFont() ? ActiveFont()->name : std::string());
}

}  // namespace fh
