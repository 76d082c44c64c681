#pragma once
// Names the stunt course's scenes and pieces share: tags, objects found by name, animator
// parameters and the ring materials.
namespace fh::kit {

inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kPlayerColliderTag = "PlayerCollider";
inline constexpr const char* kTrafficCarTag = "TrafficCar";
inline constexpr const char* kGameOverTag = "GameOver";
inline constexpr const char* kParkingTag = "parking";
inline constexpr const char* kParentTruckTag = "parenttruck";
inline constexpr const char* kCourseCanvasName = "GUICanvas";  // the canvas object pieces find
inline constexpr const char* kRotate = "Rotate";               // rotating platform animator bool
inline constexpr const char* kPlayerMakeActive = "PlayerMakeActive";  // the platform ride's end event
inline constexpr const char* kRingNormalMaterial = "Materials/RingNormal";
inline constexpr const char* kRingNextMaterial = "Materials/NextRing";

}  // namespace fh::kit
