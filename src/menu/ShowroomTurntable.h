#pragma once
// Turns the garage's showroom platform slowly about its vertical axis, in real time, so the
// truck or trailer on show is seen from every side.
#include "platform/core/Core.h"

namespace fh {

class ShowroomTurntable : public Component {
  FH_COMPONENT(ShowroomTurntable)

 public:
  float degreesPerSecond = 18;

  void OnFrame() override { transform()->Rotate({0, degreesPerSecond * Time::realFrameTime, 0}); }
  void Inspect(Inspector& in) override;
};

}  // namespace fh
