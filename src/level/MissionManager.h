#pragma once
// The reduced level data component: bonus, objective and stops, without a clock, a worker,
// traffic or laps. It leaves the drive panel alone.
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace fh {

class MissionManager : public Component {
  FH_COMPONENT(MissionManager)

 public:
  float levelBonus = 0;
  std::string Objective;
  bool addingFuelPoint_lastPoint = false;
  int totalStops = 0;
  Ref<SceneObject> stopsParent;
  std::vector<Ref<SceneObject>> stops;

  void OnStart() override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
