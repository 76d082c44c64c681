#pragma once
// Switches a group of traffic vehicles on near the player's truck and off beyond, and pulls
// apart vehicles that have run into their neighbours in the list. It sits on a level object or
// on a stop and does nothing until the level start (or its stop becoming current) enables it.
//
// While GameManager::AnimalCutSceneStarted is set the range is 0, so every vehicle that has not
// hit another car is hidden: a cut-scene clears the road by setting that flag, and the traffic
// within range comes back on the first frame after it is cleared.
#include <vector>

#include "platform/core/Core.h"

namespace fh {

class GameManager;

class trafficController : public Component {
  FH_COMPONENT(trafficController)

 public:
  static constexpr int kRange = 460;        // metres around the truck where traffic drives
  static constexpr float kTouching = 1.0f;  // metres: neighbours this close are pulled apart
  static constexpr int kNoPullApartLevel = 5;

  std::vector<Ref<SceneObject>> Cars;  // each carries a WayPointFollower
  int distance = 0;                    // metres: the range of this frame

  // The range the controller uses for the level state: 0 during the animal cut-scene.
  static int RangeFor(const GameManager* gm);

  void OnFrame() override;
  void Inspect(Inspector& in) override;

 private:
  void SwitchByDistance(const SceneObject& truck);
  void PullApartNeighbours(int levelIndex);
};

}  // namespace fh
