#pragma once
// Names of the truck's parts that its builder gives and its behaviours find: its tags, child
// objects and the animator parameters of its lamps and wiper.
namespace fh::truckparts {

// The player's vehicle (the gameplay truck and the stunt course's vehicles) and its body.
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kPlayerColliderTag = "PlayerCollider";

// Children of the truck.
inline constexpr const char* kTanker = "Tanker";  // holds the trailers and the trailer's lamps
inline constexpr const char* kPoliceStopPoint = "PoliceStopPoint";
inline constexpr const char* kRightIndicator = "RightIndicator";  // on the truck and on the tanker
inline constexpr const char* kLeftIndicator = "LeftIndicator";
// Children of the dashboard: the driver's view and the view over the bonnet.
inline constexpr const char* kDashboardCamera = "DashboardCamera";
inline constexpr const char* kBonnetCamera = "DashboardCamera (1)";

// Animator bools.
inline constexpr const char* kIndicatorBlink = "Indicator";  // the outside indicator lamps blink
inline constexpr const char* kIndicatorOn = "Ind";           // the cockpit indicator lamps blink
inline constexpr const char* kWiperOn = "ON";                // the wiper sweeps
inline constexpr const char* kWiperOff = "turnoff";          // the wiper stops at once

}  // namespace fh::truckparts
