#pragma once
// Class-wide driving input that does not come from on-screen controls: keyboard, gamepad and
// the device tilt. The app's input layer writes these once a frame (the automation and tests
// may too); the vehicle package only reads them, so it needs no input back end.
#include <glm/vec2.hpp>

namespace fh {

struct VehicleInput {
  static inline float steer = 0;  // -1 full left .. 1 full right
  static inline float gas = 0;    // 0..1
  static inline float brake = 0;  // 0..1
  static inline bool handbrake = false;
  static inline float tilt = 0;        // device roll: -1 tipped left .. 1 tipped right
  static inline glm::vec2 look{0.0f};  // pointer movement this frame for the orbit camera, pixels

  static void Reset();
  // Registers "VehicleInput" and "VehicleController" for inspection (once per run).
  static void RegisterInspection();
};

}  // namespace fh
