#pragma once
// Tags of the trigger zones the truck drives into, shared by the level builders (which tag the
// zones from the level data) and the truck's zone handling. The race's finish line and counting
// triggers are the traffic names' kRaceFinishTag and kCounterTag.
namespace fh::zones {

inline constexpr const char* kRefinery = "Refinery";
inline constexpr const char* kFuelPump = "FuelPump";
inline constexpr const char* kNewRefinery = "NewRefinery";
inline constexpr const char* kNewFuelPump = "NewFuelPump";
inline constexpr const char* kAttachTanker = "AttachTanker";
inline constexpr const char* kCityGate = "CityGate";
inline constexpr const char* kTunnelStart = "TunnalS";
inline constexpr const char* kTunnelEnd = "TunnalE";
inline constexpr const char* kRainStart = "RainCollider";
inline constexpr const char* kRainEnd = "RaincolliderEnd";
inline constexpr const char* kCutScene = "CutScene";
inline constexpr const char* kSharpTurn = "SharpTurn";
inline constexpr const char* kTankerGarage = "tankergaurage";
inline constexpr const char* kMissionOffer = "FMM";   // free driving: an offer, named by its number
inline constexpr const char* kMissionEnd = "FMMC";    // the offer's delivery point
inline constexpr const char* kWrongWay = "WrongWay";  // named by the stop it guards

}  // namespace fh::zones
