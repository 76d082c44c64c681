/*
 * Hands a mission's bonus, objective text and stops to the GameManager and panels when the
 * component starts, through the same helpers LevelManager uses. Nothing happens beyond a log line
 * when there is no GameManager.
 */
#include "level/MissionManager.h"

#include "level/GameManager.h"
#include "level/LevelSetup.h"
#include "platform/core/Inspector.h"

namespace fh {

void MissionManager::OnStart() {
  GameManager* gm = GameManager::instance;
  if (!gm) {
    Log::Error("MissionManager on '" + sceneObject()->name + "': no GameManager in the scene");
    return;
  }
  level::PlayBackgroundMusic();
  level::HandOverTexts(*gm, levelBonus, Objective);
  gm->addingFuelPoint_lastPoint = addingFuelPoint_lastPoint;
  gm->totalStops = totalStops;
  stops = level::CollectStops(stopsParent, "MissionManager on '" + sceneObject()->name + "'");
  gm->stops = stops;
  // Overrides the totalStops field copied above, so the count matches the list even when it is
  // empty and gives 0.
  gm->totalStops = static_cast<int>(stops.size());
}

void MissionManager::Inspect(Inspector& in) {
  in.Field("levelBonus", levelBonus);
  in.Field("Objective", Objective);
  in.Field("addingFuelPoint_lastPoint", addingFuelPoint_lastPoint);
  in.Field("totalStops", totalStops);
  in.Field("stopsParent", stopsParent);
  in.Field("stops", stops);
}

}  // namespace fh
