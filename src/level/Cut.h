#pragma once
// Marks a level object that holds a scripted cut-scene under its child "CutScene"; the level
// start then finds the cut-scene's parts by name.
#include "platform/core/Core.h"

namespace fh {

class Cut : public Component {
  FH_COMPONENT(Cut)

 public:
  float Move_speed = 0;  // metres per second of the scene's moving object; copied to the level controller

  void Inspect(Inspector& in) override;
};

}  // namespace fh
