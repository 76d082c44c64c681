#pragma once
// The gameplay scene's panels canvas (GameManager.UIAddress[0]), children in the order the
// level controller reads them: 0 pause, 1 level complete, 2 level failed, 3 loading (shown while
// the level builds; its child 1 carries the loading animation), 4 the objective screen
// (`Objective_panel`; its child 1, child 0 is the objective text), 5 the race intro (with its
// countdown animation). Every panel but the loading screen starts hidden.
namespace fh {
class SceneObject;
}

namespace fh::content {

// `levelIndex` fills the objective text before the typewriter takes it over.
SceneObject* BuildPanelsCanvas(int levelIndex);

}  // namespace fh::content
