#pragma once
// The sun following the rain: while a rain spell thickens the fog its colour eases towards
// EndColor, and back towards StartColor while the spell clears.
#include "platform/core/Core.h"
#include "platform/render/Light.h"

namespace fh {

class lightChange : public Component {
  FH_COMPONENT(lightChange)

 public:
  float ColorSpeed = 0.5f;  // fraction of the remaining difference per second
  Color StartColor = Color::White();
  Color EndColor = Color::Rgb(60, 66, 80);
  float t = 0.0f;  // the last step fraction
  Ref<Light> myLight;

  void OnCreate() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

 private:
  void StepTowards(const Color& target);
};

}  // namespace fh
