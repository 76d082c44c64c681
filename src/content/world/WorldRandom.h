#pragma once
// The world builders' own seeded generator, so building a level never moves the game's random
// sequence and the same level index always gives the same world.
#include <cstdint>

namespace fh::content {

class WorldRandom {
 public:
  explicit WorldRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) { Next(); }

  uint32_t Next() {
    // PCG-XSH-RR 64/32.
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ull + 1442695040888963407ull;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  // 0..1, top excluded.
  float Value() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  // lo..hi - 1; lo when hi <= lo.
  int Range(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo)); }

 private:
  uint64_t state_;
};

// A hash of integer coordinates to 0..1, for noise that depends on place, not on call order.
inline float Hash01(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u + static_cast<uint32_t>(x) * 0x85EBCA77u + static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h >> 8) / 16777216.0f;
}

// Smooth value noise in 0..1 at (x, y) in lattice units.
float ValueNoise(float x, float y, uint32_t seed);
// Octaves of ValueNoise, 0..1.
float Fbm(float x, float y, uint32_t seed, int octaves = 3);

}  // namespace fh::content
