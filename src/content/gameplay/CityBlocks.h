#pragma once
// The ten city blocks of GameManager.Levels, entry i for level 15 + i: the street furniture of
// that level's streets (lamp posts on both kerbs), one mesh for the whole block. The level
// start places the block under the environment at child 5.
#include <vector>

#include "platform/core/Template.h"

namespace fh {
class GameObject;
}

namespace fh::content {

GameObject* BuildCityBlock(int levelIndex);
std::vector<Template> CityBlockTemplates();

}  // namespace fh::content
