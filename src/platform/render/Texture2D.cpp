/*
 * Keeps a picture as one byte array and reads or writes it as colours. GetPixel and SetPixel share
 * Offset, which clamps coordinates and yields a byte index; the bilinear sample and Fill build on
 * those two. Writes here change memory only, until Apply marks the texture as changed.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace fh {
namespace {

// Adding 0.5 rounds to the nearest byte instead of truncating: 0.5 gives 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// C++ % keeps the sign of i, so the extra n brings negatives into 0..n-1: i = -1, n = 4 gives 3.
int Wrap(int i, int n) { return ((i % n) + n) % n; }

}  // namespace

Texture2D::Texture2D(int w, int h, TextureFormat format, bool mipChain)
    : Texture(std::max(w, 1), std::max(h, 1)), format_(format), mipChain_(mipChain) {
  assert(w > 0 && h > 0 && "Texture2D needs a positive size");
  // Uses the size already clamped to at least 1, so a pixel exists even with asserts off. Bytes of
  // 255 mean opaque white.
  data_.assign(static_cast<size_t>(width_) * height_ * bytesPerPixel(), 255);
}

std::shared_ptr<Texture2D> Texture2D::Create(int w, int h, TextureFormat format, bool mipChain) {
  return std::make_shared<Texture2D>(w, h, format, mipChain);
}

std::shared_ptr<Texture2D> Texture2D::Solid(Color color) {
  auto t = Create(1, 1, TextureFormat::RGBA32, false);
  t->SetPixel(0, 0, color);
  t->name = "solid";
  return t;
}

size_t Texture2D::Offset(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return (static_cast<size_t>(y) * width_ + x) * bytesPerPixel();
}

Color Texture2D::GetPixel(int x, int y) const {
  const uint8_t* p = &data_[Offset(x, y)];
  if (format_ == TextureFormat::Digit8) return {1, 1, 1, p[0] / 255.0f};
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
  uint8_t* p = &data_[Offset(x, y)];
  if (format_ == TextureFormat::Digit8) {
    p[0] = ToByte(c.a);
    return;
  }
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // Texel centres lie at half positions: with width 4, u = 0 gives fx = -0.5, so columns 3
  // (wrapped from -1) and 0 blend equally.
  const float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  auto at = [&](int x, int y) { return GetPixel(Wrap(x, width_), Wrap(y, height_)); };
  return Lerp(Lerp(at(x0, y0), at(x0 + 1, y0), tx), Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
}

void Texture2D::Fill(Color c) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
}

}  // namespace fh
