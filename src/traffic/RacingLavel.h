#pragma once
// The computer trucks of a race, on the race environment: held still on the start line from
// the level's start and released when the race intro ends. Level 26 races Car1, 27 Car1 and
// Car2, 28 Car1 to Car3, 29 all four.
#include "platform/core/Core.h"

namespace fh {

class RacingLavel : public Component {
  FH_COMPONENT(RacingLavel)

 public:
  static constexpr int kMaxTrucks = 4;

  Ref<SceneObject> Car1, Car2, Car3, Car4;

  // The number of computer trucks racing in level `levelIndex` (0 outside races).
  static int TrucksIn(int levelIndex);
  // Car1 for 0 ... Car4 for 3; null otherwise.
  SceneObject* Car(int i) const;

  void OnStart() override;
  void Inspect(Inspector& in) override;

  // Makes the level's computer trucks' bodies non-kinematic.
  void ReleaseTrucks(int levelIndex);
};

}  // namespace fh
