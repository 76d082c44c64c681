#pragma once
// The buildings at the stops and zones, low-poly and merged per building: the refinery (tanks,
// a distillation column, pipe racks, a flare and a loading bay at the road), the fuel station
// (canopy, pumps, shop, price sign), the document-check office with its pump, the tanker
// garage, the road-works crane, the tanker pickup depot and, on race circuits, the
// start/finish gantry and grandstands.
//
// Every model's origin is at ground level with its local +Z towards the road (the pose of the
// level data); the yard in front reaches the road edge about 16 m away. Solid parts carry
// BoxColliders on children named "Collider".
#include <string>

#include "content/levels/LevelData.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

// Models by name: "refinery", "fuelStation", "docsOffice", "tankerGarage", "crane". An unknown
// name logs one line and gives an empty object named after it.
SceneObject* BuildStopBuilding(const std::string& model);

// The crane's movable parts, children of the model: "Tower" / "Slewing" (jib, cab and
// counterweight; turns about +Y) / "Trolley" (runs along the jib, +X) / "Hook".
SceneObject* BuildCrane();

// The tanker pickup depot: a hut, a fence and a sign beside the road, facing +Z.
SceneObject* BuildPickupDepot();

// Over the road at the finish line (origin on the centre line, +Z along the driving
// direction): two towers and a chequered beam; roadWidth in metres.
SceneObject* BuildFinishGantry(float roadWidth);
// A covered grandstand for spectators, `length` metres long along X, facing +Z.
SceneObject* BuildGrandstand(float length);

}  // namespace fh::content
