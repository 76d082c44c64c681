#pragma once
// The per-level data component on every level template: the clock, bonus, objective, worker
// and stops of the level. On the first frame after the level object has been activated it
// hands them to the level controller, the drive panel and the panels, and activates stop 0.
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace fh {

class LevelManager : public Component {
  FH_COMPONENT(LevelManager)

 public:
  float levelTimer = 0;  // seconds the drive panel counts down
  float levelBonus = 0;  // the level's fixed bonus, coins
  std::string Objective;
  Ref<SceneObject> worker;
  bool addingFuelPoint_lastPoint = false;
  int totalStops = 0;
  Ref<SceneObject> stopsParent;  // its children are the stops, in order
  std::vector<Ref<SceneObject>> stops;
  int RacestopsCount = 0;  // laps of a race

  void OnStart() override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
