#pragma once
// A TrueType font baked with stb_truetype into Digit8 atlases, one per pixel size, for the 3D
// labels and the UI. Sizes are em sizes in pixels (a 32 px font has capitals about 23 px tall).
// Layout runs left to right with y growing downwards from the baseline; '\n' starts a new line.
// Glyph uvs address the atlas texture directly (v = 0 is its first data row).
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture2D.h"

namespace fh {

struct GlyphQuad {
  glm::vec2 min{0.0f};  // top-left, pixels
  glm::vec2 max{0.0f};  // bottom-right, pixels
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
};

struct FontAtlas {
  int pixelSize = 0;
  std::shared_ptr<Texture2D> texture;  // Digit8, no mipmaps
  float ascent = 0;                    // pixels above the baseline
  float descent = 0;                   // pixels below the baseline (positive)
  float lineHeight = 0;                // baseline to baseline
  struct Glyph {
    glm::vec2 offsetMin{0.0f}, offsetMax{0.0f};  // quad corners relative to the pen
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    float advance = 0;
  };
  std::map<uint32_t, Glyph> glyphs;
  const Glyph* Find(uint32_t codepoint) const;
};

class Font {
 public:
  static constexpr const char* kDejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDejaVuSansBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 256;

  // Null with a log line naming the file when it cannot be read or is not a font.
  static std::shared_ptr<Font> Load(const std::string& path);
  // DejaVu Sans and DejaVu Sans Bold, loaded once.
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> DefaultBold();

  ~Font();
  std::string name;

  // The atlas for a pixel size (clamped to kMinPixelSize..kMaxPixelSize), baked on first use.
  const FontAtlas& Atlas(int pixelSize);
  float LineHeight(int pixelSize) { return Atlas(pixelSize).lineHeight; }
  float Ascent(int pixelSize) { return Atlas(pixelSize).ascent; }
  // Width of the widest line and height of all lines.
  glm::vec2 Measure(std::string_view utf8, int pixelSize);
  // Appends one quad per visible glyph, first baseline at pen.y; returns the pen at the end.
  glm::vec2 Layout(std::string_view utf8, int pixelSize, glm::vec2 pen, std::vector<GlyphQuad>& out);

  // Next code point of a UTF-8 string (invalid bytes read as '?').
  static uint32_t NextCodepoint(std::string_view text, size_t& i);

 private:
  struct Impl;
  Font() = default;
  float Kerning(const FontAtlas& atlas, uint32_t a, uint32_t b) const;
  std::unique_ptr<Impl> impl_;
  std::map<int, FontAtlas> atlases_;
};

}  // namespace fh
