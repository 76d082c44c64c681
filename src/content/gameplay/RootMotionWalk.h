#pragma once
// Carries a walking figure forward while its animator plays the walk: the police guard's walk
// moves him, and the gate sequences only turn him towards where he goes.
#include "platform/core/Core.h"

namespace fh::content {

class RootMotionWalk : public Component {
  FH_COMPONENT(RootMotionWalk)

 public:
  static constexpr const char* kWalkState = "Walk";
  float speed = 1.4f;  // metres per second of game time

  void OnFrame() override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh::content
