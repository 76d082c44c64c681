#pragma once
// The scripted scenes of a level: the "CutScene" object with its parts by name (animals
// crossing, falling rocks, the falling tree in a storm, the level-16 crash) and the crane
// zones' lifting crane. Poses in the data are world poses; parts sit under parents at the origin.
#include "content/gameplay/LevelParts.h"
#include "content/levels/LevelData.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

// "CutScene" with "Collider" (the level's cut-scene zone), "MovingObj", "MoveTowords",
// "CamPos" and the kind's own parts; `level` picks the animals (cattle from the City levels on).
SceneObject* BuildCutScene(SceneObject* parent, const CutSceneData& cut, const ZoneData* zone, int level);
// Makes a "CraneScene" zone play: its CraneScene, a camera on the crane, the crane's lift clip
// and the load on its hook. `crane` is the crane model the world put up beside the zone.
void BuildCraneScene(SceneObject* zone, SceneObject* crane);

}  // namespace fh::content
