/*
 * Computes how much colour survives the fog, restores the default scene look and exposes it for
 * inspection. All of it works on the class's static fields, so a change applies to whatever reads
 * them next.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Inspector.h"
#include "platform/render/Light.h"
#include "platform/render/Resources.h"

namespace fh {

float RenderSettings::FogFactor(float d) {
  if (!fog) return 1.0f;
  switch (fogMode) {
    case FogMode::Linear: {
      // The floor avoids a division by zero; with the end at or before the start, fog becomes a
      // sharp step at the end distance. With 0 and 300, a distance of 75 gives 225 / 300 = 0.75,
      // and 450 is clamped to 0.
      const float span = std::max(fogEndDistance - fogStartDistance, 1e-4f);
      return std::clamp((fogEndDistance - d) / span, 0.0f, 1.0f);
    }
    case FogMode::Exponential:
      return std::exp(-fogDensity * d);
    case FogMode::ExponentialSquared: {
      const float x = fogDensity * d;
      return std::exp(-x * x);
    }
  }
  return 1.0f;
}

// These values repeat the header's initialisers; change both together, or a reset engine will look
// different from a fresh one.
void RenderSettings::Reset() {
  fog = false;
  fogColor = Color::Rgb(128, 128, 128);
  fogMode = FogMode::ExponentialSquared;
  fogDensity = 0.01f;
  fogStartDistance = 0.0f;
  fogEndDistance = 300.0f;
  skybox = nullptr;
  ambientIntensity = 1.0f;
  ambientLight = Color::Rgb(128, 134, 148);
  ambientGroundColor = Color::Rgb(84, 80, 72);
  sun = nullptr;
}

void RenderSettings::RegisterInspection() {
  Inspection::RegisterStatic("RenderSettings", [](Inspector& in) {
    in.Field("fog", fog);
    in.Field("fogColor", fogColor);
    in.Field("fogMode", fogMode);
    in.Field("fogDensity", fogDensity);
    in.Field("fogStartDistance", fogStartDistance);
    in.Field("fogEndDistance", fogEndDistance);
    in.Field("ambientIntensity", ambientIntensity);
    in.Field("ambientLight", ambientLight);
    in.Field("ambientGroundColor", ambientGroundColor);
    MaterialFields sky{skybox.get()};
    in.Field("skybox", sky);
    // An empty name removes the sky, while a name that fails to load keeps the current one.
    in.Property(
        "skyboxName", [] { return skybox ? skybox->name : std::string(); },
        [](const std::string& resource) {
          if (resource.empty())
            skybox = nullptr;
          else if (auto m = Resources::Load<Material>(resource))
            skybox = m;
        });
    in.Field("sun", sun);
  });
}

}  // namespace fh
