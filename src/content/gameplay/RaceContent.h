#pragma once
// The race parts of the race environment: the computer trucks Car1..CarN on the start grid,
// their waypoint chain "RaceChain", `RacingLavel`, `AiPositionCounter` with the four standings
// boards (one row per racer) and the HUD's position figure `CarPosition`, the intro camera
// under the race-start object, and on the drive panel the lap caption, the position readout
// and the rear-view picture.
namespace fh {
class SceneObject;
}

namespace fh::content {

// Adds the race parts for racing level `levelIndex` to `environment` (whose child 0 is the game
// canvas and child 1 the race-start object); nothing outside the racing levels.
void BuildRaceField(SceneObject* environment, int levelIndex);

}  // namespace fh::content
