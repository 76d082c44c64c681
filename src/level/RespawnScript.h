#pragma once
// One respawn trigger of a "ReSpawn_Triggers" group; tells its container when something
// enters its box.
#include "platform/core/Core.h"

namespace fh {

class CheckpointContainer;

class RespawnScript : public Component {
  FH_COMPONENT(RespawnScript)

 public:
  bool done = false;  // free driving: this trigger has already been touched
  Ref<CheckpointContainer> CheckpointCintainer;  // found among the parents on the first frame

  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;
  void Inspect(Inspector& in) override;

  CheckpointContainer* Container();
};

}  // namespace fh
