/*
 * Checks how text is split into lines and how glyph quads are placed in a box, using real metrics
 * from the default font. Limits are measured from that font or given wide tolerances, so exact
 * glyph widths are not written down. The tests need no engine, only the font, and are skipped
 * without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/common.hpp>

#include "platform/render/Font.h"
#include "platform/ui/TextLayout.h"

namespace fh::test {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Default();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, WrapsAtWordsAndKeepsLineBreaks) {
  // The wider of the two expected lines; one extra unit keeps rounding from breaking them.
  const float twoWords = std::max(font->Measure("the quick", 20).x, font->Measure("brown fox", 20).x);
  // Guards the premise of the first case: a third word must not fit, or the break would fall
  // elsewhere.
  ASSERT_LT(twoWords + 1, font->Measure("the quick brown", 20).x);
  struct Case {
    const char* text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
  };
  // Beyond plain wrapping: a width of 0 means no limit, a word wider than the limit stays whole on
  // its own line, and empty text still gives one empty line.
  const Case cases[] = {
      {"the quick brown fox", twoWords + 1, true, {"the quick", "brown fox"}},
      {"the quick brown fox", twoWords + 1, false, {"the quick brown fox"}},
      {"the quick brown fox", 0, true, {"the quick brown fox"}},
      {"Level\nComplete", 1000, true, {"Level", "Complete"}},
      {"a extraordinarily b", 10, true, {"a", "extraordinarily", "b"}},
      {"", 100, true, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(*font, c.text, 20, c.width, c.wrap), c.lines) << c.text;
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
  const glm::vec2 box{400, 200};
  auto bounds = [&](TextAnchor a) {
    const TextLayoutResult r = LayoutText(*font, "2:05", 30, box, a, true);
    // Starts inverted, so the first glyph sets both corners.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const GlyphQuad& g : r.glyphs) {
      lo = glm::min(lo, g.min);
      hi = glm::max(hi, g.max);
    }
    return std::pair{lo, hi};
  };
  const auto [ulLo, ulHi] = bounds(TextAnchor::UpperLeft);
  const auto [mcLo, mcHi] = bounds(TextAnchor::MiddleCenter);
  const auto [lrLo, lrHi] = bounds(TextAnchor::LowerRight);
  EXPECT_NEAR(ulLo.x, 0, 3);
  EXPECT_NEAR(ulLo.y, 30 * 0.25f, 6);  // the digits' tops sit a little below the line's ascent
  EXPECT_NEAR((mcLo.x + mcHi.x) * 0.5f, box.x * 0.5f, 3);
  EXPECT_NEAR((mcLo.y + mcHi.y) * 0.5f, box.y * 0.5f, 6);
  EXPECT_NEAR(lrHi.x, box.x, 3);
  // Text at size 30 fits in the bottom 40 units, so its top must lie below 160.
  EXPECT_GT(lrLo.y, box.y - 40);
  // The same text twice as large covers twice the width.
  const TextLayoutResult small = LayoutText(*font, "NEXT", 30, box, TextAnchor::UpperLeft, false);
  const TextLayoutResult large = LayoutText(*font, "NEXT", 60, box, TextAnchor::UpperLeft, false);
  EXPECT_NEAR(large.size.x, small.size.x * 2, small.size.x * 0.06f);
  // Beyond the largest atlas the glyphs are scaled up from it.
  const TextLayoutResult huge = LayoutText(*font, "NEXT", 512, {4000, 1000}, TextAnchor::UpperLeft, false);
  // The factor is 512 / 30, about 17, so a tolerance of one small width is roughly 6 percent.
  EXPECT_NEAR(huge.size.x, small.size.x * 512 / 30, small.size.x);
}

}  // namespace
}  // namespace fh::test
