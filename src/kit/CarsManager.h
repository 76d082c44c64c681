#pragma once
// The kit's road spawner: sends waypoint vehicles out from its spawn point (its first child),
// one every 16.5 s, cycling through its templates, for as long as the scene runs.
#include <vector>

#include "platform/core/Core.h"

namespace fh {

class CarsManager : public Component {
  FH_COMPONENT(CarsManager)

 public:
  static constexpr const char* kDestoryCar = "DestoryCar";
  static constexpr float kSpawnSeconds = 16.5f;

  std::vector<Template> Cars;  // each builds a vehicle with a WayPointFollower
  int carIndex = 0;
  int carNum = 0;  // spawn sequences running

  CarsManager();
  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;
  void DestoryCar();
  // The vehicles placed so far, oldest first.
  const std::vector<Ref<SceneObject>>& Spawned() const { return spawned_; }

 private:
  Transform* SpawnPoint() const;
  SceneObject* Place(size_t index, Transform* parent, bool restartChain);
  Sequence SpawnNext();
  Sequence ClearMark();

  std::vector<Ref<SceneObject>> spawned_;
};

}  // namespace fh
