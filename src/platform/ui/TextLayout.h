#pragma once
// Lays a label out in a box: word wrapping at the box's width, explicit line breaks, the
// alignment's horizontal and vertical placement. Units are pixels, origin at the box's
// top-left, y down. Sizes above the font's largest atlas are drawn from it scaled up.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Font.h"
#include "platform/ui/TextTypes.h"

namespace fh {

struct TextLayoutResult {
  std::vector<GlyphQuad> glyphs;     // box pixels, uvs into the atlas
  std::shared_ptr<Texture2D> atlas;  // null when there is nothing to draw
  std::vector<std::string> lines;
  glm::vec2 size{0.0f};  // of the laid-out block
};

// Splits text into the lines it shows in a box `maxWidth` pixels wide (no limit when <= 0
// or when wrap is off). Words longer than the width get a line of their own.
std::vector<std::string> WrapText(Font& font, std::string_view text, int pixelSize, float maxWidth, bool wrap);

TextLayoutResult LayoutText(Font& font, std::string_view text, float pixelSize, glm::vec2 box, TextAnchor alignment,
                            bool wrap, float lineSpacing = 1);

}  // namespace fh
