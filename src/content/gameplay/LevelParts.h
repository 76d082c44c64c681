#pragma once
// The parts of a level object that the game looks up by name: trigger zones, the police posts
// of gates and sharp turns, the refinery worker and the tanker pickup (the cut-scenes are
// CutSceneParts.h).
// Poses in the data are world poses; parts are built under parents that sit at the origin.
#include <string>

#include "content/levels/LevelData.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

// A trigger box tagged `tag`, centred on the pose, named `name` (the tag when empty).
SceneObject* BuildTriggerZone(SceneObject* parent, const std::string& tag, const std::string& name, const Pose& pose,
                             glm::vec3 size);
// The city gate's post: "GateOpenAnimation", "Police1", "PoliceCar", "CheckPostPosition",
// "truckStoper" (inactive until the level starts).
SceneObject* BuildCityGate(SceneObject* parent, const CheckPostData& gate, float roadWidth);
// The sharp-turn post "City": children 0 "Police1", 1 "CheckPostPosition", 2 "PoliceCar",
// 3 "truckStoper", 4 "arrows" (hidden until the guard waves the truck on).
SceneObject* BuildSharpTurnPost(SceneObject* parent, const CheckPostData& post);
// The refinery worker, standing by the refinery's mark.
SceneObject* BuildWorker(SceneObject* parent, const Pose& beside);
// "TankerPickup" with its TruckTankerPickup: the truck's mark ("TruckPos"), the pickup zone
// ("PickupZone") and the guidance arrows; inactive until the level start shows it. The waiting
// tanker ("Tanker") goes under `parkedHolder` when given (the pickup stop, which hides it when
// the truck reaches it), else under the pickup.
SceneObject* BuildTankerPickup(SceneObject* parent, const PickupData& pickup, SceneObject* parkedHolder = nullptr);

}  // namespace fh::content
