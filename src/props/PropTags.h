#pragma once
// Names the world props share with the scenes that build them: the player's tags, the
// barrier's animator parameter, the rope container and the course canvas's game-over call.
#include "truck/TruckNames.h"

namespace fh::props {

inline constexpr const char* kPlayerTag = truckparts::kPlayerTag;                  // the player's vehicle
inline constexpr const char* kPlayerColliderTag = truckparts::kPlayerColliderTag;  // its collision body
inline constexpr const char* kGroundTag = "Ground";
inline constexpr const char* kOpenGate = "OpenGate";                 // barrier animator bool
inline constexpr const char* kRopeContainerName = "RopeRigidbodyContainer";
inline constexpr const char* kOnGameOver = "OnGameOver";             // course canvas operation
inline constexpr const char* kCourseCanvasName = "GUICanvas";         // the course canvas object

}  // namespace fh::props
