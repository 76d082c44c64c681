#pragma once
// A spot of the road that shows one scripted vehicle and its path while the player's truck is
// within TriggerDistance, and hides them once it is more than 20 m further away.
#include "platform/core/Core.h"

namespace fh {

class TraficTrigger : public Component {
  FH_COMPONENT(TraficTrigger)

 public:
  static constexpr int kHideMargin = 20;  // metres beyond TriggerDistance: no flicker at the edge

  int TriggerDistance = 0;  // metres
  Ref<SceneObject> TriggerVehicle, PathOfVehicle;
  Ref<SceneObject> PlayerBus;  // the object tagged "Player"

  void OnStart() override;
  void OnPhysicsStep() override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
