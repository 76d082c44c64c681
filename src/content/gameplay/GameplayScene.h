#pragma once
// The gameplay scene: the level controller `GameManager` holding every template the level
// start instantiates (preloaders, environments, levels, the panels canvas, the start points,
// the city blocks, the chase camera, the trucks), the sun, the sky, and the shared world
// materials with their four texture sets. Nothing of a level is built until the level start
// asks for it.
#include <vector>

#include "platform/core/Template.h"

namespace fh::content {

void BuildGameplayScene();

// The start points of GameManager.PlayerPosAddress[0]: child i is level i's start.
Template StartPointsTemplate();
Template ChaseCameraTemplate();

}  // namespace fh::content
