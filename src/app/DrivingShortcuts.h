#pragma once
// Keyboard and gamepad shortcuts for the drive panel's HUD buttons: horn, camera, headlights,
// indicators, gear lever, pause, music and cruise. A key presses its button the way a finger
// does, through the event system, so the button's own handlers run, and only while a finger
// could press it: a hidden, covered or switched-off button ignores its key (during a scripted
// sequence the HUD is hidden and the keys do nothing). The pedals are DrivingKeys'. Keys and
// pad buttons come from the player's bindings.
#include <span>

#include "progress/ControlBindings.h"

namespace fh {

class DrivingShortcuts {
 public:
  struct Shortcut {
    const char* button;  // object name under the game canvas
    DriveAction action;  // its keys and pad input are the player's bindings
    bool held;           // pressed while held (the horn); otherwise clicked when pressed
  };

  // Before each engine frame, after the frame's input was fed.
  static void Apply();
  static std::span<const Shortcut> Shortcuts();
};

}  // namespace fh
