#pragma once
// Small showroom pieces: the turntable under the vehicle on show.
#include "platform/core/Core.h"

namespace fh {

// Turns its object by one degree about the vertical axis every frame.
class SelectionRotateScript : public Component {
  FH_COMPONENT(SelectionRotateScript)

 public:
  static constexpr float kDegreesPerFrame = 1.0f;
  void OnFrame() override;
};

}  // namespace fh
