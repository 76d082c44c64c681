#pragma once
// Two scene leftovers with no effect on play: a gate that only looks up the player's vehicle,
// and a car that notes in the log when something enters its trigger.
#include "platform/core/Core.h"

namespace fh {

class OpenGateScript : public Component {
  FH_COMPONENT(OpenGateScript)

 public:
  Ref<SceneObject> Player;

  void OnStart() override;
  void Inspect(Inspector& in) override;
};

class Disappear_Car : public Component {
  FH_COMPONENT(Disappear_Car)

 public:
  static inline bool fuelbol = false;  // set when the player's vehicle enters; nothing reads it

  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fh
