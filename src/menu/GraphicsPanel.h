#pragma once
// The graphics settings row (on the pause panel and the settings screen's display tab): three buttons that step through the 3D
// resolution scale (auto, 100 %, 85 %, 67 %, 50 %), switch shadows and step the draw distance
// (far, medium, near). Each choice is applied at once and stored.
#include "platform/core/Core.h"
#include "platform/ui/Text.h"
#include "progress/GraphicsSettings.h"

namespace fh {

class GraphicsPanel : public Component {
  FH_COMPONENT(GraphicsPanel)

 public:
  static constexpr const char* kNextScale = "NextScale";
  static constexpr const char* kToggleShadows = "ToggleShadows";
  static constexpr const char* kNextDistance = "NextDistance";
  // Fixed scales after "auto", in the order the button steps through them.
  static constexpr float kScales[] = {1.0f, 0.85f, 0.67f, 0.5f};

  Ref<Text> scaleLabel, shadowsLabel, distanceLabel;

  GraphicsPanel();
  void OnEnable() override;
  void OnStart() override;
  void Inspect(Inspector& in) override;

  void NextScale();
  void ToggleShadows();
  void NextDistance();

 private:
  void Store();
  void ShowLabels();
  GraphicsSettings settings_;
};

}  // namespace fh
