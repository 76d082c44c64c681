#pragma once
// The stunt course's scenes: the showroom, the level list, the course with its ten levels on
// a flat test ground, and free driving.
#include "kit/GameModeSelection.h"
#include "kit/VehicleSelection.h"

namespace fh::content {

inline constexpr const char* kShowroomSceneName = VehicleSelection::kShowroomScene;
inline constexpr const char* kLevelSelectionSceneName = VehicleSelection::kLevelSelectionScene;
inline constexpr const char* kCourseSceneName = CourseLevelSelection::kCourseScene;
inline constexpr const char* kFreeModeSceneName = VehicleSelection::kFreeModeScene;

void BuildShowroomScene();
void BuildLevelSelectionScene();
void BuildCourseScene();
void BuildFreeModeScene();

}  // namespace fh::content
