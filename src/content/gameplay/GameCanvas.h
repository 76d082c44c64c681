#pragma once
// The environment's game canvas (its child 0): the drive panel `DriveButtons` with the HUD at
// child 0 and the popups at child 5, eight popups in the order the level controller reads them:
// 0 congratulations, 1 first completion, 2 black screen, 3 failed, 4 adding fuel, 5 delivering
// fuel (child 1: bar at child 0, percentage at child 1), 6 opening gate (its text "Text"),
// 7 documents check. Built inactive; the level start activates it.
namespace fh {
class SceneObject;
class Transform;
}  // namespace fh

namespace fh::content {

SceneObject* BuildGameCanvas(Transform* environment);

}  // namespace fh::content
