#pragma once
// On the truck's trailer camera: while enabled, the camera keeps the refinery worker in view.
// The parking sequences switch it on at refineries and off everywhere else.
#include "platform/core/Core.h"

namespace fh {

class LookAtPlayer : public Component {
  FH_COMPONENT(LookAtPlayer)

 public:
  static constexpr float kAimHeight = 1.1f;  // metres above his feet: the camera frames his chest

  Ref<Transform> playerPos;  // the worker, taken on the first frame

  void OnStart() override;
  void OnLateFrame() override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
