#include "level/LevelCatalogue.h"

namespace fh::level {
namespace {

// Mountain levels 0..6 have a fixed texture set; 7..14 draw one at random.
constexpr int kMountainTextureSets[] = {1, 0, 0, 2, 2, 0, 1};
constexpr int kFixedMountainSets = sizeof kMountainTextureSets / sizeof kMountainTextureSets[0];

constexpr TruckTuning kMountainTruck{80.0f, 3400.0f};
constexpr TruckTuning kCityTruck{120.0f, 4400.0f};
constexpr TruckTuning kFreeDrivingTruck{150.0f, 4400.0f};
constexpr TruckTuning kRaceTruck{130.0f, 4400.0f};

constexpr int kCitySet = 3;
constexpr int kFreeDrivingSet = 2;
constexpr int kRaceSet = 3;

}  // namespace

bool IsRace(int level) { return level >= kFirstRaceLevel; }

bool IsRaceListLevel(int level) { return level >= kFirstRaceLevel && level <= kLastRaceLevel; }

bool IsCity(int level) { return level >= kFirstCityLevel && level <= kLastCityLevel; }

bool HasCityGate(int level) { return level >= kFirstGateLevel && level <= kLastCityLevel; }

bool OffersCruise(int level) {
  return level >= kFirstCruiseLevel && (level < kFirstRaceLevel || level >= kLastRaceLevel);
}

bool HasSharpTurn(int level) { return level == 2 || level == 5; }

int EnvironmentFor(int level) {
  if (level == kFreeDrivingLevel) return kFreeDrivingEnv;
  if (IsRace(level)) return kRaceEnv;
  if (IsCity(level)) return kCityEnv;
  return kMountainEnv;
}

int TextureSetFor(int level) {
  if (IsRace(level)) return kRaceSet;
  if (IsCity(level)) return kCitySet;
  if (level == kFreeDrivingLevel) return kFreeDrivingSet;
  if (level >= 0 && level < kFixedMountainSets) return kMountainTextureSets[level];
  return kRandomTextureSet;
}

TruckTuning TuningFor(int level) {
  if (IsRace(level)) return kRaceTruck;
  if (IsCity(level)) return kCityTruck;
  if (level == kFreeDrivingLevel) return kFreeDrivingTruck;
  return kMountainTruck;
}

}  // namespace fh::level
