/*
 * A plain colour value with named presets; the constructors and presets are constexpr, so they can
 * be used in constants.
 */
#pragma once
#include <glm/vec4.hpp>

namespace fh {

// Linear RGBA, each channel 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  // Compares the floats exactly, so two nearly equal colours count as different.
  bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  // 0..255 channels, as colours are usually picked.
  static constexpr Color Rgb(int r, int g, int b, int a = 255) {
    // Only divides, with no range check: 51 gives 0.2 and 510 gives 2.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

}  // namespace fh
