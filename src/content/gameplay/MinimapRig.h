#pragma once
// The minimap's moving parts: the overhead camera rig that hangs under the truck once the level
// runs, the truck's map icon and the next-stop marker, the last two drawn by the map alone.
#include "content/levels/LevelData.h"

namespace fh {
class Camera;
class SceneObject;
}  // namespace fh

namespace fh::content {

// Builds them under `minimap`, placed at the level's start until the truck takes them; returns
// the map's camera.
Camera* BuildMinimapRig(SceneObject* minimap, const Pose& start, float height, float halfSize);

}  // namespace fh::content
