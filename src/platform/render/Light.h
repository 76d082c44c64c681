#pragma once
// A light. The directional light is the sun: its colour times intensity lights every lit
// surface, and it casts the blob shadows when quality allows. Spot and point lights (headlamps,
// street lamps) light surfaces per pixel, up to QualitySettings::pixelLightCount of them, and a
// spot with `beam` set also shows its cone of light in the air.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace fh {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light final : public Component {
  FH_COMPONENT(Light)

 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;      // metres, point and spot
  float spotAngle = 30.0f;  // full cone angle, degrees
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 1.0f;  // 0..1
  bool beam = true;             // spot: draw the visible cone

  // The sun: RenderSettings::sun when set and enabled, else the first enabled directional light.
  static Light* main();
  // Enabled lights on active objects, in the order they were enabled.
  static const std::vector<Light*>& allLights();

  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;
  void Inspect(Inspector& in) override;

 private:
  void Unregister();
  bool registered_ = false;
};

}  // namespace fh
