/*
 * Computes smooth, repeatable noise by blending hashed lattice corners and summing octaves.
 */
#include "content/world/WorldRandom.h"

#include <cmath>

namespace fh::content {
namespace {

// Has zero slope at 0 and 1, so neighbouring cells join without a crease.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
  const float fx0 = std::floor(x), fy0 = std::floor(y);
  const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
  const float tx = Smooth(x - fx0), ty = Smooth(y - fy0);
  const float a = Hash01(x0, y0, seed), b = Hash01(x0 + 1, y0, seed);
  const float c = Hash01(x0, y0 + 1, seed), d = Hash01(x0 + 1, y0 + 1, seed);
  const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

// Dividing by the summed weights (0.5 + 0.25 + 0.125 = 0.875 for three octaves) keeps the result
// in 0..1; octaves must be at least 1.
float Fbm(float x, float y, uint32_t seed, int octaves) {
  float sum = 0.0f, amp = 0.5f, norm = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 977u);
    norm += amp;
    x = x * 2.03f + 17.1f;
    y = y * 2.03f - 9.7f;
    amp *= 0.5f;
  }
  return sum / norm;
}

}  // namespace fh::content
