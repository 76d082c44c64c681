#pragma once
// Shakes its object (the trailer camera) for a while: every frame the camera jumps by 0 or
// -magnitude along its local x and y, then it goes back to where it was. Stopping the shake
// early (the object deactivated) leaves the camera at its last offset.
#include "platform/core/Core.h"

namespace fh {

class CameraShake : public Component {
  FH_COMPONENT(CameraShake)

 public:
  static constexpr const char* kShake = "Shake";  // named operation: [duration, magnitude]

  CameraShake();

  // `duration` in seconds of game time, `magnitude` in metres.
  void Shake(float duration, float magnitude);

 private:
  Sequence Shaking(float duration, float magnitude);
};

}  // namespace fh
