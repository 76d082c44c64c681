#pragma once
// The scene's look: fog, sky, ambient light and the sun. Read by the back ends at the moment
// each camera draws, so a callback before a camera can change them for that camera alone.
// Inspectable as the static class "RenderSettings" (fog, fogColor, fogDensity, fogMode,
// fogStartDistance, fogEndDistance, ambientIntensity, ambientLight, ambientGroundColor,
// skybox.<property> such as skybox._Exposure, skyboxName).
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

namespace fh {

class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
 public:
  static inline bool fog = false;
  static inline Color fogColor = Color::Rgb(128, 128, 128);
  static inline FogMode fogMode = FogMode::ExponentialSquared;
  static inline float fogDensity = 0.01f;          // per metre (exponential modes)
  static inline float fogStartDistance = 0.0f;     // metres (linear)
  static inline float fogEndDistance = 300.0f;     // metres (linear)
  static inline std::shared_ptr<Material> skybox;  // null: cameras clear to their background
  static inline float ambientIntensity = 1.0f;
  static inline Color ambientLight = Color::Rgb(128, 134, 148);     // from the sky (upward faces)
  static inline Color ambientGroundColor = Color::Rgb(84, 80, 72);  // from the ground (downward faces)
  static inline Ref<Light> sun;                                     // null: the first directional light

  // How much of a surface's colour survives fog at a distance (1 near, towards 0 far).
  static float FogFactor(float distance);
  // Defaults; the render system calls it when the engine is reset.
  static void Reset();
  static void RegisterInspection();
};

}  // namespace fh
