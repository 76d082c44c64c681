/*
 * Loads a TrueType file, bakes one glyph atlas per pixel size, and lays out or measures UTF-8 text
 * with it. Load must succeed before anything else, as the baking reads the font data it stores.
 * Layout and Measure both fetch the atlas, decode code points one by one and advance a pen by
 * kerning plus glyph advance. They must stay in step, or measured text will not match drawn text.
 */
#include "platform/render/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace fh {
namespace {

constexpr int kMaxAtlasSide = 4096;

// Printable ASCII, Latin-1 and the few symbols the game's texts use.
std::vector<int> BakedCodepoints() {
  std::vector<int> cps;
  for (int c = 32; c < 127; ++c) cps.push_back(c);
  for (int c = 160; c < 256; ++c) cps.push_back(c);
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192, 0x2193,
                0x25B2, 0x25B6, 0x25BC, 0x25C0, 0x2605, 0x2713})
    cps.push_back(c);
  return cps;
}

}  // namespace

struct Font::Impl {
  // stbtt_fontinfo points into these bytes rather than copying them, so they must live unchanged
  // as long as info is used.
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
};

Font::~Font() = default;

// A character that was not baked shows as '?'; null comes back when that is absent too.
const FontAtlas::Glyph* FontAtlas::Find(uint32_t cp) const {
  auto it = glyphs.find(cp);
  if (it != glyphs.end()) return &it->second;
  it = glyphs.find('?');
  return it != glyphs.end() ? &it->second : nullptr;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Font: cannot read " + path);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->impl_ = std::make_unique<Impl>();
  font->impl_->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const unsigned char* data = font->impl_->file.data();
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (font->impl_->file.size() < 12 || offset < 0 || !stbtt_InitFont(&font->impl_->info, data, offset)) {
    Log::Error("Font: " + path + " is not a TrueType font");
    return nullptr;
  }
  const size_t slash = path.find_last_of('/');
  font->name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  if (font->name.size() > 4 && font->name.ends_with(".ttf")) font->name.resize(font->name.size() - 4);
  return font;
}

std::shared_ptr<Font> Font::Default() {
  // The result is kept even when it is null, so a failed load is not tried again.
  static std::shared_ptr<Font> font = Load(kDejaVuSansPath);
  return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
  static std::shared_ptr<Font> font = Load(kDejaVuSansBoldPath);
  return font;
}

const FontAtlas& Font::Atlas(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  auto found = atlases_.find(pixelSize);
  if (found != atlases_.end()) return found->second;

  // Map nodes do not move, so references returned earlier stay valid while other sizes are added.
  FontAtlas& atlas = atlases_[pixelSize];
  atlas.pixelSize = pixelSize;
  const stbtt_fontinfo& info = impl_->info;
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  atlas.ascent = ascent * scale;
  // stb_truetype gives descent as a negative number, and the atlas stores it positive.
  atlas.descent = -descent * scale;
  atlas.lineHeight = (ascent - descent + gap) * scale;

  std::vector<int> cps = BakedCodepoints();
  std::vector<stbtt_packedchar> packed(cps.size());
  stbtt_pack_range range{};
  // STBTT_POINT_SIZE makes the packer read the size as an em size, matching the scale used for the
  // metrics above and for kerning.
  range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
  range.array_of_unicode_codepoints = cps.data();
  range.num_chars = static_cast<int>(cps.size());
  range.chardata_for_range = packed.data();

  // Grow the atlas until every glyph fits.
  std::vector<unsigned char> pixels;
  int side = 128;
  // Sides run 128, 256 and so on up to kMaxAtlasSide, where the result is kept even if some glyphs
  // did not fit. One pixel of padding keeps bilinear filtering from picking up a neighbouring
  // glyph.
  for (;; side *= 2) {
    pixels.assign(static_cast<size_t>(side) * side, 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, pixels.data(), side, side, 0, 1, nullptr)) break;
    const int ok = stbtt_PackFontRanges(&pc, impl_->file.data(), 0, &range, 1);
    stbtt_PackEnd(&pc);
    if (ok || side >= kMaxAtlasSide) break;
  }

  atlas.texture = Texture2D::Create(side, side, TextureFormat::Digit8, false);
  atlas.texture->name = name + " " + std::to_string(pixelSize) + "px";
  atlas.texture->filterMode = FilterMode::Bilinear;
  atlas.texture->wrapMode = TextureWrapMode::Clamp;
  atlas.texture->data() = std::move(pixels);
  atlas.texture->Apply();

  for (size_t i = 0; i < cps.size(); ++i) {
    // The pen starts at zero for each glyph, so the quad corners are offsets that Layout can add
    // to its own pen.
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(packed.data(), side, side, static_cast<int>(i), &x, &y, &q, 1);
    FontAtlas::Glyph g;
    g.offsetMin = {q.x0, q.y0};
    g.offsetMax = {q.x1, q.y1};
    g.uvMin = {q.s0, q.t0};
    g.uvMax = {q.s1, q.t1};
    g.advance = packed[i].xadvance;
    atlas.glyphs[static_cast<uint32_t>(cps[i])] = g;
  }
  return atlas;
}

float Font::Kerning(const FontAtlas& atlas, uint32_t a, uint32_t b) const {
  const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(atlas.pixelSize));
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) * scale;
}

// Needs i < s.size() and moves i past what it read. The bytes C3 A9 give 3 from the first, then 3
// * 64 + 0x29 = 0xE9. A wrong continuation byte is not consumed, so it is decoded as the start of
// the next character.
uint32_t Font::NextCodepoint(std::string_view s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return '?';
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

glm::vec2 Font::Layout(std::string_view text, int pixelSize, glm::vec2 pen, std::vector<GlyphQuad>& out) {
  const FontAtlas& atlas = Atlas(pixelSize);
  const float startX = pen.x;
  uint32_t previous = 0;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextCodepoint(text, i);
    if (cp == '\n') {
      pen = {startX, pen.y + atlas.lineHeight};
      previous = 0;
      continue;
    }
    const FontAtlas::Glyph* g = atlas.Find(cp);
    if (!g) continue;
    if (previous) pen.x += Kerning(atlas, previous, cp);
    if (g->offsetMax.x > g->offsetMin.x) {
      // Quads land on whole pixels to keep glyphs sharp, while the pen keeps its fraction so
      // rounding errors don't add up. Advances of 7.4 draw at 0, 7 and 15.
      const glm::vec2 origin{std::round(pen.x), std::round(pen.y)};
      out.push_back({origin + g->offsetMin, origin + g->offsetMax, g->uvMin, g->uvMax});
    }
    pen.x += g->advance;
    // Zero means no left neighbour, so the first glyph of a line gets no kerning.
    previous = cp;
  }
  return pen;
}

glm::vec2 Font::Measure(std::string_view text, int pixelSize) {
  const FontAtlas& atlas = Atlas(pixelSize);
  float widest = 0, x = 0;
  int lines = 1;
  uint32_t previous = 0;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextCodepoint(text, i);
    if (cp == '\n') {
      widest = std::max(widest, x);
      x = 0;
      ++lines;
      previous = 0;
      continue;
    }
    const FontAtlas::Glyph* g = atlas.Find(cp);
    if (!g) continue;
    if (previous) x += Kerning(atlas, previous, cp);
    x += g->advance;
    previous = cp;
  }
  // The last line has no '\n' to record it, so its width is compared here. Empty text measures
  // zero wide and one line high.
  return {std::max(widest, x), lines * atlas.lineHeight};
}

}  // namespace fh
