#pragma once
// The game's seeded random source. Range(int, int) excludes its top; Range(float, float)
// includes both ends. One generator for the whole run, so a seeded run repeats exactly.
#include <cstdint>

namespace fh {

class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);  // max <= min returns min
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // 0..1 inclusive
  static uint64_t seed();
};

}  // namespace fh
