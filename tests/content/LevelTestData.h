#pragma once
// The thirty real level files, loaded once for all content tests, and the design rules the
// levels are held to.
#include <algorithm>
#include <vector>

#include "content/levels/DataRoot.h"
#include "content/levels/LevelData.h"
#include "content/levels/RoutePath.h"

namespace fh::content::test {

inline const std::vector<LevelLoad>& AllLoads() {
  static const std::vector<LevelLoad> loads = [] {
    SetDataRoot(FH_SOURCE_DIR "/data");
    std::vector<LevelLoad> out;
    for (int i = 0; i < kLevelCount; ++i) out.push_back(LoadLevelData(i));
    return out;
  }();
  return loads;
}

// Null when the file did not load (the loading test reports why).
inline const LevelData* Level(int index) {
  const LevelLoad& load = AllLoads()[static_cast<size_t>(index)];
  return load ? &*load.level : nullptr;
}

// Speed of a careful driver, km/h.
inline float CarefulKmh(LevelMode mode) {
  switch (mode) {
    case LevelMode::Mountain: return 35.0f;
    case LevelMode::City: return 40.0f;
    default: return 50.0f;
  }
}

inline constexpr float kSecondsPerStop = 25.0f;

// Metres a careful driver covers: along the route to the last stop; on the free map every road
// once; in a race every lap.
inline float CarefulDistance(const LevelData& level) {
  const RoutePath route(level.route);
  if (level.mode == LevelMode::Race) return route.Length() * static_cast<float>(level.race->RacestopsCount);
  if (level.mode == LevelMode::Free) {
    float total = route.Length();
    for (const RoutePolyline& street : level.streets) total += RouteLength(street);
    return total;
  }
  float last = 0.0f;
  for (const StopData& stop : level.stops) last = std::max(last, route.Nearest(stop.mark.pos).s);
  return last;
}

// Seconds a careful driver needs, with 25 s for each stop's sequence (each mission's on the
// free map).
inline float CarefulSeconds(const LevelData& level) {
  const size_t sequences = level.mode == LevelMode::Free ? level.missions.size() : level.stops.size();
  return CarefulDistance(level) / (CarefulKmh(level.mode) / 3.6f) + kSecondsPerStop * static_cast<float>(sequences);
}

}  // namespace fh::content::test
