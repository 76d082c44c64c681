#pragma once
// What a material or an image can show: a picture in memory (Texture2D) or a camera's render
// target (RenderTexture).
#include "platform/render/RenderAsset.h"

namespace fh {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public RenderAsset {
 public:
  enum class Kind { Image, RenderTarget };

  FilterMode filterMode = FilterMode::Bilinear;  // Trilinear blends mip levels: smoother, slower in software
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  virtual Kind kind() const = 0;
  int width() const { return width_; }
  int height() const { return height_; }

 protected:
  Texture(int w, int h) : width_(w), height_(h) {}
  int width_;
  int height_;
};

}  // namespace fh
