#pragma once
// The start-up screen's progress bar: fills over the hand-over time so the wait reads as
// loading, and pulses the "LOADING" label.
#include "platform/core/Core.h"

namespace fh {

class Slider;
class Text;

class StartupProgress : public Component {
  FH_COMPONENT(StartupProgress)

 public:
  Ref<Slider> bar;
  Ref<Text> label;
  float fillSeconds = 10.0f;  // matches the latest hand-over to the menu

  void OnFrame() override;
  void Inspect(Inspector& in) override;

 private:
  float elapsed_ = 0;
};

}  // namespace fh
