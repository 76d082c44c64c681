#pragma once
// A stop's respawn trigger group "ReSpawn_Triggers": its children are the triggers, each with a
// `RespawnScript` and a box trigger, in driving order. Outside free driving only the next
// trigger is live, so they count in order and the respawn point is the last one passed; on the
// free-driving level every trigger stays live and the last one touched is the respawn point
// (`GameManager::Spawn_trigger_num`, the trigger's name read as a number).
#include <vector>

#include "platform/core/Core.h"

namespace fh {

class Collider;
class RespawnScript;
class VehicleController;

class CheckpointContainer : public Component {
  FH_COMPONENT(CheckpointContainer)

 public:
  static constexpr const char* kGroupName = "ReSpawn_Triggers";  // the group under each stop
  static constexpr const char* kRespawntruck = "Respawntruck";
  static constexpr const char* kSetCurrentCheckPoint = "SetCurrentCheckPoint";

  static inline CheckpointContainer* instance = nullptr;  // the group created last

  int NoOfChild = 0;
  std::vector<Ref<RespawnScript>> checkPoints;  // the children's scripts, in child order
  bool Is_triggered = false;  // free driving: some trigger has been touched
  int currentIndex = 0;       // other levels: triggers passed in order
  Ref<VehicleController> truckController;  // scene reference only

  CheckpointContainer();
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;

  // A collider entered one of the group's triggers.
  void Passed(RespawnScript& trigger, Collider& other);
  // Puts the truck at the last trigger passed (or only closes the respawn view before any).
  void Respawntruck();
  void SetCurrentCheckPoint() { ++currentIndex; }

  // The respawn target now, or null when a respawn would only close the view.
  Transform* Target() const;

 private:
  void CollectTriggers();
  void SetLive(int index, bool live);
  int IndexOf(const RespawnScript& trigger) const;
  static bool FreeDriving();
};

}  // namespace fh
