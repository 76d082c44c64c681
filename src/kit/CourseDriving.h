#pragma once
// The kit's vehicles read the drive panel's class-wide travel direction and steering mode, which
// a tanker level may have left in reverse or on its own wheel. A kit scene sets them for itself
// when it starts: forward, and the kit's steering choice ("Tilt" steers by tilt; the buttons and
// the kit's wheel, which turns the arrows, steer by the arrows).
#include <string>

#include "platform/core/Core.h"

namespace fh {

class CourseDriveSettings : public Component {
  FH_COMPONENT(CourseDriveSettings)

 public:
  bool followChoice = true;  // false: the arrows steer whatever the choice (free driving)

  void OnStart() override;
  // The steering mode the kit's vehicles use for a stored "SteerControl".
  static const char* ModeFor(const std::string& steerControl);
};

}  // namespace fh
