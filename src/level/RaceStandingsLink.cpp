/*
 * Adds the player's truck to the race board and rewrites the name rows; without both components
 * nothing changes.
 */
#include "level/RaceStandingsLink.h"

#include "platform/core/Core.h"
#include "platform/ui/Text.h"
#include "traffic/AI_CarPosition.h"
#include "traffic/AiPositionCounter.h"

namespace fh::level {

void JoinRaceStandings(SceneObject* environment, SceneObject* truck) {
  AI_CarPosition* mine = truck ? truck->GetComponent<AI_CarPosition>() : nullptr;
  AiPositionCounter* board = environment ? environment->GetComponent<AiPositionCounter>() : nullptr;
  if (!mine || !board) return;
  // Each call appends another entry, so a truck should join once.
  board->positionCounters.emplace_back(mine);
  // Resets every number to 0, not just the new one.
  board->nums.assign(board->positionCounters.size(), 0);
  // Bounded by both lists: with five racers and four rows, the fifth gets no label.
  for (size_t i = 0; i < board->positionCounters.size() && i < board->positions.size(); ++i) {
    Text* label = board->positions[i].get();
    const AI_CarPosition* racer = board->positionCounters[i].get();
    if (label && racer) label->text = racer->name;
  }
}

}  // namespace fh::level
