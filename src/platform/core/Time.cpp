/*
 * Puts every static clock and setting back to its starting value, undoing any changes.
 */
#include "platform/core/Time.h"

namespace fh {

void Time::Reset() {
  timeScale = 1.0f;
  physicsStep = 0.02f;
  maxFrameTime = 1.0f / 3.0f;
  frameTime = realFrameTime = 0;
  time = unscaledTime = fixedTime = realTimeSinceStart = 0;
  frameCount = 0;
  inFixedTimeStep = false;
}

}  // namespace fh
