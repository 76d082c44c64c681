#include "platform/core/Random.h"

#include <random>

namespace fh {
namespace {

uint64_t gSeed = 5489u;
std::mt19937_64 gEngine(gSeed);

// Our own mapping from raw bits, so results do not depend on the library's distributions.
// 0..1 with both ends reachable: 2^24 + 1 evenly spaced values.
double UnitInclusive() {
  constexpr uint64_t kSteps = uint64_t{1} << 24;
  return static_cast<double>(gEngine() % (kSteps + 1)) / static_cast<double>(kSteps);
}

}  // namespace

void Random::InitState(uint64_t s) {
  gSeed = s;
  gEngine.seed(s);
}

uint64_t Random::seed() { return gSeed; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(gEngine() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const double t = UnitInclusive();
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace fh
