#pragma once
// The objective screen of a level: shows the level's objective and closes on its button, which
// starts the clock (time scale 1) and shows the HUD.
#include <string>

#include "platform/core/Core.h"

namespace fh {

class Objective_panel : public Component {
  FH_COMPONENT(Objective_panel)

 public:
  static constexpr const char* kIsObjectiveDone = "IsObjectiveDone";

  bool isObjectiveDone = false;  // the player has closed the screen; the level clock runs only then
  std::string objectiveText;

  Objective_panel();
  void OnStart() override;
  void Inspect(Inspector& in) override;

  // The close button.
  void IsObjectiveDone();
};

}  // namespace fh
