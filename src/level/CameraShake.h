#pragma once
// Shakes its object (the trailer camera) for a while: every frame the camera jumps by 0 or
// -magnitude along its local x and y, then it goes back to where it was. The shake is a timed
// sequence that its caller runs, so stopping the caller's sequences (a skip) freezes the camera
// at its last offset.
#include "platform/core/Core.h"

namespace fh {

class CameraShake : public Component {
  FH_COMPONENT(CameraShake)

 public:
  static constexpr const char* kShake = "Shake";  // named operation: [duration, magnitude], run here

  CameraShake();

  // `duration` in seconds of game time, `magnitude` in metres. The caller starts it.
  Sequence Shake(float duration, float magnitude);
};

}  // namespace fh
