#pragma once
// Moving a selection between the controls on screen without a pointer (a gamepad's d-pad or
// stick): the controls a pointer could click now, and the nearest of them in a direction.
#include <vector>

#include <glm/vec2.hpp>

namespace fh {

class Selectable;

class UiNavigation {
 public:
  // Every interactable control a pointer could click now, in no particular order.
  static std::vector<Selectable*> Reachable();
  // The reachable control nearest to `from` in `direction` (screen axes, y down: {1, 0} right,
  // {0, 1} down), favouring those straight ahead; null when there is none that way.
  static Selectable* Next(const Selectable& from, glm::vec2 direction);
  // The reachable control nearest the top left of the screen, or null.
  static Selectable* First();
};

}  // namespace fh
