#pragma once
// Frame time. Game time (time, deltaTime) is scaled by timeScale; unscaled time and the real
// time since start-up are not. Headless runs feed the loop a fixed real step, so the "real"
// clock is the simulated one there and runs are repeatable.
#include <cstdint>

namespace fh {

class Time {
 public:
  static inline float timeScale = 1.0f;
  static inline float fixedDeltaTime = 0.02f;  // seconds of game time per physics step
  static inline float maximumDeltaTime = 1.0f / 3.0f;  // cap on one frame's game delta

  static inline float deltaTime = 0;          // scaled; the fixed step inside FixedUpdate
  static inline float unscaledDeltaTime = 0;  // seconds of real time this frame
  static inline double time = 0;              // game seconds since start; fixedTime in FixedUpdate
  static inline double unscaledTime = 0;      // real seconds since start, at frame start
  static inline double fixedTime = 0;         // game time of the last physics step
  static inline double realtimeSinceStartup = 0;
  static inline int64_t frameCount = 0;
  static inline bool inFixedTimeStep = false;

  static void Reset();
};

}  // namespace fh
