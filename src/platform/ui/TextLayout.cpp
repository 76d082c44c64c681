/*
 * Breaks text into lines and places their glyphs in a box. LayoutText picks a whole-pixel atlas
 * size, divides the box by the remaining scale, wraps and positions in atlas pixels, and
 * multiplies the glyph corners back at the end. Measuring and drawing thus use the same atlas
 * size, which keeps wrapping and alignment consistent with the glyphs.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace fh {
namespace {

int AtlasSize(float pixelSize) {
  return std::clamp(static_cast<int>(std::lround(pixelSize)), Font::kMinPixelSize, Font::kMaxPixelSize);
}

// Appends the words of one paragraph (no '\n') as lines no wider than maxWidth.
void WrapParagraph(Font& font, std::string_view paragraph, int px, float maxWidth, std::vector<std::string>& out) {
  std::string line;
  size_t i = 0;
  // Equality is included so that an empty paragraph or a trailing space is still handled as an
  // empty word.
  while (i <= paragraph.size()) {
    size_t end = paragraph.find(' ', i);
    if (end == std::string_view::npos) end = paragraph.size();
    const std::string_view word = paragraph.substr(i, end - i);
    const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    // An empty line accepts a word of any width, so an overlong word is kept whole and the loop
    // moves on.
    if (!line.empty() && font.Measure(candidate, px).x > maxWidth) {
      out.push_back(line);
      line = std::string(word);
    } else {
      line = candidate;
    }
    i = end + 1;
  }
  // The last line is still pending here. For an empty paragraph it is empty, which keeps blank
  // lines visible.
  out.push_back(line);
}

}  // namespace

std::vector<std::string> WrapText(Font& font, std::string_view text, int pixelSize, float maxWidth, bool wrap) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    if (wrap && maxWidth > 0)
      WrapParagraph(font, paragraph, pixelSize, maxWidth, lines);
    else
      lines.emplace_back(paragraph);
    // Tested after adding the paragraph, so text ending in a line break gets a final empty line.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

TextLayoutResult LayoutText(Font& font, std::string_view text, float pixelSize, glm::vec2 box, TextAnchor alignment,
                            bool wrap, float lineSpacing) {
  TextLayoutResult result;
  if (text.empty() || pixelSize <= 0) return result;
  const int px = AtlasSize(pixelSize);
  // If the largest atlas were 100, a size of 250 would give 2.5, and a box 500 wide would be laid
  // out as 200.
  const float scale = pixelSize / static_cast<float>(px);  // 1 unless beyond the largest atlas
  const FontAtlas& atlas = font.Atlas(px);
  result.atlas = atlas.texture;
  result.lines = WrapText(font, text, px, box.x / scale, wrap);

  const float step = atlas.lineHeight * lineSpacing;
  // Spacing applies between lines, not after the last. Three lines with a step of 20, ascent 15
  // and descent 5 take 2 * 20 + 20 = 60.
  const float blockHeight = (static_cast<float>(result.lines.size()) - 1) * step + atlas.ascent + atlas.descent;
  const int vertical = VerticalOf(alignment), horizontal = HorizontalOf(alignment);
  // Goes negative when the block is taller than the box, so middle and lower alignment overflow
  // upwards too.
  const float top = vertical == 0   ? 0
                    : vertical == 1 ? (box.y / scale - blockHeight) * 0.5f
                                    : box.y / scale - blockHeight;
  float widest = 0;
  for (size_t n = 0; n < result.lines.size(); ++n) {
    const std::string& line = result.lines[n];
    const float width = font.Measure(line, px).x;
    widest = std::max(widest, width);
    const float left = horizontal == 0 ? 0 : horizontal == 1 ? (box.x / scale - width) * 0.5f : box.x / scale - width;
    // The pen sits on the baseline and is rounded to whole atlas pixels, which keeps glyphs sharp
    // when the scale is 1.
    const glm::vec2 pen{std::round(left), std::round(top + atlas.ascent + static_cast<float>(n) * step)};
    // Layout appends to the shared list, so this marks where the line's glyphs begin and earlier
    // ones are not scaled twice.
    const size_t first = result.glyphs.size();
    font.Layout(line, px, pen, result.glyphs);
    if (scale != 1)
      for (size_t g = first; g < result.glyphs.size(); ++g) {
        result.glyphs[g].min *= scale;
        result.glyphs[g].max *= scale;
      }
  }
  result.size = glm::vec2(widest, blockHeight) * scale;
  return result;
}

}  // namespace fh
