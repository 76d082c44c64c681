#pragma once
// Every key of the saved progress and settings, spelled once. Game code names keys through
// these, never as fresh strings. Keys are case-sensitive; the odd spellings ("TrailorSelected",
// "Truck2Avialable") are the stored names and must stay as they are.
//
// Dynamic keys are a prefix and a decimal index with no leading zeros and no sign:
// Level(7) == "Level07", Level(12) == "Level012", Car(3) == "Car3".
#include <cassert>
#include <string>
#include <string_view>

namespace fh::keys {

// Prefix + index, the one way dynamic keys are built.
inline std::string Indexed(std::string_view prefix, int n, std::string_view suffix = {}) {
  assert(n >= 0 && "keys: a key index is never negative");
  std::string key(prefix);
  key += std::to_string(n);
  key += suffix;
  return key;
}

// Level choice and progress, main game. Level indices: 0..14 Mountain, 15..24 City, 25 free
// driving, 26..29 racing.
inline constexpr std::string_view LeveltoLoad = "LeveltoLoad";  // int: level the gameplay scene builds
inline std::string Level(int n) { return Indexed("Level0", n); }          // int: 1 = level n unlocked
inline std::string LevelCmp(int n) { return Indexed("Level0Cmp", n); }    // int: 1 = level n completed once
inline constexpr std::string_view Levelclear = "Levelclear";              // int: 1 once any level is completed
inline constexpr std::string_view LevelcompleteNew = "LevelcompleteNew";  // int: index completed most recently
inline constexpr std::string_view level1 = "level1";                      // int: 1 = show level 0's tick
inline constexpr std::string_view M_Levelcomplete = "M_Levelcomplete";    // int: Mountain levels completed
inline constexpr std::string_view C_Levelcomplete = "C_Levelcomplete";    // int: City levels completed
inline constexpr std::string_view R_Levelcomplete = "R_Levelcomplete";    // int: racing levels completed
inline constexpr std::string_view Focus = "Focus";            // int: Mountain list button to focus
inline constexpr std::string_view NewFocus = "NewFocus";      // int: City/Racing list button, read clamped to 9
inline constexpr std::string_view RaceFocus = "RaceFocus";    // int: record only
// Completion records, never read back.
inline std::string Levelcomplete(int n) { return Indexed("Levelcomplete", n); }  // int: 1
inline std::string ScoreLevel(int n) { return Indexed("ScoreLevel0", n); }       // float: coins of the last win
inline std::string TimeLevel(int n) { return Indexed("TimeLevel0", n); }         // float: seconds of the last win

// Coins and garage.
inline constexpr std::string_view TotalCashEarned = "TotalCashEarned";  // float: coin balance, whole numbers
inline std::string Car(int n) { return Indexed("Car", n); }  // int: 1 = garage item n owned (trucks and trailers alike)
inline constexpr std::string_view CarSelected = "CarSelected";          // int: chosen truck template
inline constexpr std::string_view TrailorSelected = "TrailorSelected";  // int: chosen trailer
inline constexpr std::string_view TotalXpsEarned = "TotalXpsEarned";    // int: written by the development reset only

// Settings.
inline constexpr std::string_view MusicsOff = "MusicsOff";  // int: 1 = music muted
inline constexpr std::string_view Sound = "Sound";          // int: 1 = sounds off
inline constexpr std::string_view New = "New";              // int: 1 once first-run audio defaults are written
inline constexpr std::string_view NewUser = "NewUser";      // int: present (0) after the first menu start
inline constexpr std::string_view controltype = "controltype";      // string: "button", "steering" or "tilt"
inline constexpr std::string_view CurrentCamera = "CurrentCamera";  // int: drive camera view 0..3
// Desktop settings of our own, beside the ones above.
inline std::string Control(std::string_view action) {  // string: "keys;pad", e.g. "W,UpArrow;RightTrigger"
  return "Control." + std::string(action);
}
inline constexpr std::string_view MusicVolume = "MusicVolume";            // int: 0..100, absent = 100
inline constexpr std::string_view EffectsVolume = "EffectsVolume";        // int: 0..100, absent = 100
inline constexpr std::string_view Fullscreen = "Fullscreen";              // int: 1 fullscreen, 0 windowed
inline constexpr std::string_view Vsync = "Vsync";                        // int: 1 on, 0 off, absent = on
inline constexpr std::string_view FieldOfView = "FieldOfView";            // int: degrees, 50..90, absent = camera's
inline constexpr std::string_view PauseOnFocusLoss = "PauseOnFocusLoss";  // int: 1 on, 0 off, absent = on

// Daily reward and fortune wheel.
inline constexpr std::string_view RewardDay = "Reward Day";    // int: next daily reward 0..6
inline constexpr std::string_view LastLogIn = "LastLogIn";     // int: day of month 1..31 of the last claim
inline constexpr std::string_view LastLogInDate = "LastLogInDate";  // int: days since 1970-01-01 of the last claim
inline constexpr std::string_view COINS_COUNT = "COINS_COUNT"; // int: fortune wheel coins, absent = 3000
inline constexpr std::string_view TotalScore = "TotalScore";   // int: sum of wheel prizes
inline constexpr std::string_view TIMER_KEY = "TIMER_KEY";     // string: start of the free-spin countdown

// Stunt-course and showroom kit.
inline constexpr std::string_view level = "level";                  // int: current course level 1..10
inline constexpr std::string_view UnlockedLevel = "UnlockedLevel";  // int: highest unlocked course level
inline constexpr std::string_view EarnedCoins = "EarnedCoins";      // int: the kit's coin balance
inline constexpr std::string_view EarnedItems = "EarnedItems";      // int: rings and finishes collected
inline constexpr std::string_view PlanesBought = "PlanesBought";    // int
inline std::string PlaneAvailable(int n) { return Indexed("Plane", n, "Available"); }  // string "true"/"false", n 1..8
inline constexpr std::string_view PlaneType = "PlaneType";          // int: chosen plane, 1-based
inline constexpr std::string_view VehicleType = "VehicleType";      // int: chosen showroom vehicle, 1-based
inline std::string TruckAvialable(int n) { return Indexed("Truck", n, "Avialable"); }  // int: 1 = owned, n 2..5
inline constexpr std::string_view watchVideo = "watchVideo";        // int: 1 = continue after a video
inline constexpr std::string_view BuyCash = "BuyCash";              // int: 1 = grant free coins next frame
inline constexpr std::string_view Music = "Music";                  // int: 0 = un-pause audio on resume
inline constexpr std::string_view SteerControl = "SteerControl";    // string: "Buttons", "Tilt" or "Steering"
inline constexpr std::string_view CarDesign = "CarDesign";          // int: paint variant
inline constexpr std::string_view mode = "mode";                    // string: "career" or other
inline constexpr std::string_view TOTALCOINS = "TOTALCOINS";        // int: + 10 per showroom grant
inline constexpr std::string_view VehicleReset = "VehicleReset";    // int: record only

// Records written and not read back.
inline constexpr std::string_view lastlevel = "lastlevel";          // int: highest level found open
inline constexpr std::string_view first = "first";                  // int: 0 at every start-up
inline constexpr std::string_view TotalWayPoint = "TotalWayPoint";  // int: a waypoint chain's length

// Graphics settings; absent: the defaults for the device's memory.
inline constexpr std::string_view GraphicsScale = "GraphicsScale";        // float: 3D pass scale, 0 = auto
inline constexpr std::string_view GraphicsShadows = "GraphicsShadows";    // int: 1 = shadows on, 0 = off
inline constexpr std::string_view GraphicsDistance = "GraphicsDistance";  // int: 0 near, 1 medium, 2 far

}  // namespace fh::keys
