#pragma once
// The level catalogue: what the level index decides at level start. 0..14 Mountain, 15..24
// City, 25 free driving, 26..29 Race.
namespace fh::level {

inline constexpr int kLevelCount = 30;
inline constexpr int kLastMountainLevel = 14;
inline constexpr int kFirstCityLevel = 15;
inline constexpr int kLastCityLevel = 24;
inline constexpr int kFreeDrivingLevel = 25;
inline constexpr int kFirstRaceLevel = 26;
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

bool IsRace(int level);        // 26 and above
bool IsCity(int level);        // 15..24
bool HasCityGate(int level);   // 17..24
bool HasSharpTurn(int level);  // 2 and 5
int EnvironmentFor(int level);
// The texture set 0..3, or kRandomTextureSet on 7..14 where it is drawn at level start.
int TextureSetFor(int level);
TruckTuning TuningFor(int level);

}  // namespace fh::level
