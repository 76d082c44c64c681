#pragma once
// Names the stunt course's scenes and pieces share: tags, objects found by name, animator
// parameters and the ring materials.
#include "props/PropTags.h"
#include "traffic/TrafficNames.h"

namespace fh::kit {

inline constexpr const char* kPlayerTag = props::kPlayerTag;
inline constexpr const char* kPlayerColliderTag = props::kPlayerColliderTag;
inline constexpr const char* kTrafficCarTag = traffic::kTrafficCarTag;
inline constexpr const char* kGameOverTag = "GameOver";
inline constexpr const char* kParkingTag = "parking";
inline constexpr const char* kParentTruckTag = "parenttruck";
inline constexpr const char* kCourseCanvasName = props::kCourseCanvasName;  // the canvas pieces find
inline constexpr const char* kRotate = "Rotate";               // rotating platform animator bool
inline constexpr const char* kPlayerMakeActive = "PlayerMakeActive";  // the platform ride's end event
inline constexpr const char* kRingNormalMaterial = "Materials/RingNormal";
inline constexpr const char* kRingNextMaterial = "Materials/NextRing";

}  // namespace fh::kit
