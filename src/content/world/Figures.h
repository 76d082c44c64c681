#pragma once
// The people and props of the level's scripted moments, low-poly with named movable parts.
//
// People (police guard, refinery worker): origin at the feet, facing +Z, about 1.8 m tall.
// Children: "Body" (torso), "Head" (pivot at the neck), "ArmL", "ArmR" (pivots at the
// shoulders, arms hanging along -Y), "LegL", "LegR" (pivots at the hips). Left is -X.
//
// Checkpoint gate: origin on the road's centre line, the boom across the road along +X.
// Children: "PostL" (the hinge post, at -X), "PostR", "Boom" (pivot at the hinge; turning
// it about local +Z by up to 85 degrees lifts it), "Booth" (the guard's hut beside the road).
#include "content/world/RoadVehicles.h"
#include "content/world/VehicleParts.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

SceneObject* BuildPoliceGuard();
SceneObject* BuildWorker();

// Animals crossing the road (deer, or cattle when `cattle`): origin at the hooves, facing +Z,
// about 1.5 m tall. Children: "Body", "Neck" (with the head; pivot at the shoulders), "Tail",
// and the legs "LegFL", "LegFR", "LegBL", "LegBR" (pivots at the hips, hanging along -Y).
SceneObject* BuildAnimal(bool cattle);
// A tall pine whose base is its origin: "Trunk" and "Crown" along +Y.
SceneObject* BuildFallingTree();

SceneObject* BuildGate(float roadWidth = 14.0f);
// A chevron sign on a post for the sharp turns, its face towards +Z.
SceneObject* BuildArrowSign();

}  // namespace fh::content
