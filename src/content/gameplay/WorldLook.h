#pragma once
// The level's world (terrain, roads, vegetation, buildings and their colliders) as the level
// template holds it: the world builder's, without its own sun and look, because the gameplay
// scene keeps one sun (the level controller's DirectionalLight) and the sky and fog that the
// level start sets by the level index; the level's weather changes them later.
#include "content/levels/LevelData.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

SceneObject* LevelWorldLook(const LevelData& level);

}  // namespace fh::content
