#include "platform/core/Time.h"

namespace fh {

void Time::Reset() {
  timeScale = 1.0f;
  fixedDeltaTime = 0.02f;
  maximumDeltaTime = 1.0f / 3.0f;
  deltaTime = unscaledDeltaTime = 0;
  time = unscaledTime = fixedTime = realtimeSinceStartup = 0;
  frameCount = 0;
  inFixedTimeStep = false;
}

}  // namespace fh
