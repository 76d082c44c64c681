#pragma once
// The race standings' part of the level start: the player's truck joins the standings board of
// the race environment (AiPositionCounter on the environment, AI_CarPosition on every racing
// truck); outside a race there is no board and nothing is joined.
namespace fh {
class SceneObject;
}

namespace fh::level {

// Appends the truck's AI_CarPosition to the environment's AiPositionCounter.positionCounters,
// sizes `nums` to the racers and writes each racer's name into its row of `positions`.
void JoinRaceStandings(SceneObject* environment, SceneObject* truck);

}  // namespace fh::level
