#pragma once
// The ten city blocks of GameManager.Levels, entry i for level 15 + i: the street life of that
// level's streets (cars parked along the kerbs, billboards), one mesh for the whole block; the
// buildings and street lights belong to the level's world. The level start places the block
// under the environment at child 5.
#include <vector>

#include "platform/core/Template.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

SceneObject* BuildCityBlock(int levelIndex);
std::vector<Template> CityBlockTemplates();

}  // namespace fh::content
