/*
 * Copies a level's own settings into the shared GameManager, the drive panel and the text panels
 * when the component starts. Without a GameManager everything is skipped after one log line, while
 * a missing drive panel costs only the panel's own values.
 */
#include "level/LevelManager.h"

#include "level/SceneLookup.h"
#include "traffic/trafficController.h"

#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "level/LevelSetup.h"
#include "platform/core/Inspector.h"
#include "truck/DriveButtons.h"

namespace fh {

void LevelManager::OnStart() {
  GameManager* gm = GameManager::instance;
  if (!gm) {
    Log::Error("LevelManager on '" + sceneObject()->name + "': no GameManager in the scene");
    return;
  }
  DriveButtons* panel = gm->UIButtons.get();
  level::PlayBackgroundMusic();
  if (panel) {
    panel->levelTimer = levelTimer;
    if (panel->fule) {
      panel->fule->set_maxValue(levelTimer);
      panel->fule->set_value(levelTimer);
    }
  }
  level::HandOverTexts(*gm, levelBonus, Objective);

  gm->playerSettings.worker = worker;
  gm->addingFuelPoint_lastPoint = addingFuelPoint_lastPoint;
  // Provisional count: the children found by CollectStops replace it below. With totalStops 5 but
  // four children under stopsParent, both the controller and the panel end up with 4.
  gm->totalStops = totalStops;
  if (panel) panel->UI_totalStops = totalStops;

  stops = level::CollectStops(stopsParent, "LevelManager on '" + sceneObject()->name + "'");
  gm->stops = stops;
  gm->totalStops = static_cast<int>(stops.size());
  if (panel) panel->UI_totalStops = gm->totalStops;

  // CollectStops returns an empty list for a missing or childless parent, and front() on an empty
  // vector is undefined.
  if (!stops.empty()) level::SetEnabled<trafficController>(stops.front(), true);
  gm->check = true;
  if (level::IsRace(gm->currentLevel)) gm->RaceCounter = RacestopsCount;
}

void LevelManager::Inspect(Inspector& in) {
  in.Field("levelTimer", levelTimer);
  in.Field("levelBonus", levelBonus);
  in.Field("Objective", Objective);
  in.Field("worker", worker);
  in.Field("addingFuelPoint_lastPoint", addingFuelPoint_lastPoint);
  in.Field("totalStops", totalStops);
  in.Field("stopsParent", stopsParent);
  in.Field("stops", stops);
  in.Field("RacestopsCount", RacestopsCount);
}

}  // namespace fh
