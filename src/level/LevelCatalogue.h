#pragma once
// The level catalogue: what the level index decides at level start. 0..14 Mountain, 15..24
// City, 25 free driving, 26..29 Race. The ranges of the modes, and the rules the game draws from
// them, are named here and nowhere else.
namespace fh::level {

inline constexpr int kLevelCount = 30;
inline constexpr int kFirstMountainLevel = 0;
inline constexpr int kLastMountainLevel = 14;
inline constexpr int kFirstCityLevel = 15;
inline constexpr int kLastCityLevel = 24;
inline constexpr int kFreeDrivingLevel = 25;
inline constexpr int kFirstRaceLevel = 26;
inline constexpr int kLastRaceLevel = 29;

// The race list's focus ("RaceFocus") counts from free driving, which shares it: level 25 is
// entry 0 and race 26 entry 1.
inline constexpr int kFirstRaceFocusLevel = kFreeDrivingLevel;
// The menu's completion counters leave out the last level of the City and Race lists.
inline constexpr int kLastCountedCityLevel = kLastCityLevel - 1;
inline constexpr int kLastCountedRaceLevel = kLastRaceLevel - 1;
// The cruise button is offered from this level on, except in the races before the last one.
inline constexpr int kFirstCruiseLevel = 16;

inline constexpr int kFirstGateLevel = 17;  // city gates with police on 17..24
inline constexpr int kHiddenTrailerLevel = 18;
inline constexpr int kShowTrailerOnCloseLevel = 20;

// Entries of GameManager.EnvAddress.
enum EnvironmentIndex { kFreeDrivingEnv = 0, kCityEnv = 1, kMountainEnv = 2, kRaceEnv = 3 };
inline constexpr int kEnvironmentCount = 4;
inline constexpr int kCityBlockCount = kLastCityLevel - kFirstCityLevel + 1;

inline constexpr float kMountainFogDensity = 0.01f;
inline constexpr int kRandomTextureSet = -1;

struct TruckTuning {
  float topSpeed;  // km/h, the vehicle controller's maxspeed
  float mass;      // kg, the truck's rigid body
};

bool IsRace(int level);           // 26 and above
bool IsRaceListLevel(int level);  // 26..29
bool IsCity(int level);           // 15..24
bool HasCityGate(int level);      // 17..24
bool OffersCruise(int level);     // 16 and above but not 26..28: the last race offers it
bool HasSharpTurn(int level);     // 2 and 5
int EnvironmentFor(int level);
// The texture set 0..3, or kRandomTextureSet on 7..14 where it is drawn at level start.
int TextureSetFor(int level);
TruckTuning TuningFor(int level);

}  // namespace fh::level
