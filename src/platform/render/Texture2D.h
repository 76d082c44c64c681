#pragma once
// A picture in memory, row 0 at the bottom (as GL samples it: v = 0 is row 0). RGBA32 holds
// four bytes per pixel, Digit8 one (font atlases, masks). Edit the pixels, then Apply() so the
// GPU copy is refreshed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

namespace fh {

enum class TextureFormat { RGBA32, Digit8 };

class Texture2D final : public Texture {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
  static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                           bool mipChain = true);
  // A 1x1 texture of one colour.
  static std::shared_ptr<Texture2D> Solid(Color color);

  Kind kind() const override { return Kind::Image; }
  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }
  int bytesPerPixel() const { return format_ == TextureFormat::RGBA32 ? 4 : 1; }

  // Out-of-range coordinates are clamped; Digit8 reads as white with that alpha.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Bilinear sample at uv (0..1, repeating), the way a material would see it.
  Color GetPixelBilinear(float u, float v) const;
  void Fill(Color c);

  // Raw bytes, row by row from the bottom; call Apply() after writing.
  std::vector<uint8_t>& data() { return data_; }
  const std::vector<uint8_t>& data() const { return data_; }
  void Apply() { MarkChanged(); }

 private:
  size_t Offset(int x, int y) const;
  TextureFormat format_;
  bool mipChain_;
  std::vector<uint8_t> data_;
};

}  // namespace fh
