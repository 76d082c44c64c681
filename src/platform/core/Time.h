#pragma once
// Frame time. Game time (time, frameTime) is scaled by timeScale; unscaled time and the real
// time since start-up are not. Headless runs feed the loop a fixed real step, so the "real"
// clock is the simulated one there and runs are repeatable.
#include <cstdint>

namespace fh {

class Time {
 public:
  static inline float timeScale = 1.0f;
  static inline float physicsStep = 0.02f;  // seconds of game time per physics step
  static inline float maxFrameTime = 1.0f / 3.0f;  // cap on one frame's game delta

  static inline float frameTime = 0;          // scaled; the fixed step inside OnPhysicsStep
  static inline float realFrameTime = 0;  // seconds of real time this frame
  static inline double time = 0;              // game seconds since start; fixedTime in OnPhysicsStep
  static inline double unscaledTime = 0;      // real seconds since start, at frame start
  static inline double fixedTime = 0;         // game time of the last physics step
  static inline double realTimeSinceStart = 0;
  static inline int64_t frameCount = 0;
  static inline bool inFixedTimeStep = false;

  static void Reset();
};

}  // namespace fh
