#pragma once
// On the tanker pickup's zone: the truck's tanker part (the object tagged "Tanker") entering it
// tells the level controller that the tanker may be hitched (`GameManager.collision`), until
// the pickup it belongs to is over.
#include "platform/core/Core.h"

namespace fh {

class TriggerDetaction : public Component {
  FH_COMPONENT(TriggerDetaction)

 public:
  static constexpr const char* kTankerTag = "Tanker";

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fh
