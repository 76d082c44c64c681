#pragma once
// Names of the traffic and race scene contract, shared by the behaviours and the builders.
#include "truck/TruckNames.h"

namespace fh::traffic {

inline constexpr const char* kTrafficCarTag = "TrafficCar";  // traffic vehicles: touching one removes it
inline constexpr const char* kStonesTag = "Stones";          // falling rocks: followers let them through
inline constexpr const char* kRaceFinishTag = "RaceFinish";  // the finish line
inline constexpr const char* kCounterTag = "counter";        // counting triggers "0", "1", ... in driving order
inline constexpr const char* kComputerTruckTag = "RaceTruck";
inline constexpr const char* kPlayerName = "You";  // the player's row on the standings board
inline constexpr const char* kPlayerTag = truckparts::kPlayerTag;

// Physics layers: traffic drives through the barriers that hold the truck at the police posts.
inline constexpr int kTrafficLayer = 8;
inline constexpr int kTruckBarrierLayer = 9;

}  // namespace fh::traffic
