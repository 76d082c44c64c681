#pragma once
// The build list of scenes: 0 start-up, 1 main menu, 2 gameplay, then the stunt-course kit's
// scenes, then scenes used only by tests and tools.
#include <vector>

#include "platform/core/SceneManager.h"

namespace fh::content {

inline constexpr int kStartupScene = 0;
inline constexpr int kMainMenuScene = 1;
inline constexpr int kGameplayScene = 2;

std::vector<SceneEntry> BuildList();

}  // namespace fh::content
