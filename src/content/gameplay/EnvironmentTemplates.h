#pragma once
// The four environment templates of GameManager.EnvAddress: 0 free driving, 1 city, 2 mountain,
// 3 race. Each holds the game canvas at child 0, the race-start object at child 1 (its animator
// runs the start lights in races), the "Minimap" at 2, "Weather" and "Props" groups at 3 and 4;
// a city level's block is placed at child 5.
#include <vector>

#include "platform/core/Template.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

// `levelIndex` is the level being loaded: the race lights and the minimap start at its start.
SceneObject* BuildEnvironment(int environment, int levelIndex);
// The templates read the level to load from the store when they are instantiated.
std::vector<Template> EnvironmentTemplates();

}  // namespace fh::content
