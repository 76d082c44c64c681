#pragma once
// Names of the level's parts that the level builders give and the level controller finds by
// name, and the sky material's exposure that the weather and the level start fade.
namespace fh::levelparts {

// The city post: the gate of levels 17..24 and the sharp-turn post of levels 2 and 5.
inline constexpr const char* kGateOpenAnimation = "GateOpenAnimation";
inline constexpr const char* kPoliceGuard = "Police1";
inline constexpr const char* kPoliceCar = "PoliceCar";
inline constexpr const char* kCheckPostPosition = "CheckPostPosition";
inline constexpr const char* kTruckStopper = "truckStoper";
inline constexpr const char* kArrows = "arrows";  // the sharp-turn post's, shown when waved on
// The tanker pickup, under the level or under its stop.
inline constexpr const char* kTankerPickup = "TankerPickup";
inline constexpr const char* kWorker = "Worker";    // the refinery worker, on levels that have one
inline constexpr const char* kMinimap = "Minimap";  // the environment's minimap rig
// The police guard's animator int: 0 idle, 1 walking to the truck, 2 arrived.
inline constexpr const char* kTruckArrived = "TruckArrived";

// The sky material's float property.
inline constexpr const char* kSkyExposure = "_Exposure";

}  // namespace fh::levelparts
