#pragma once
// Keyboard and gamepad driving. They press the truck's on-screen pedals and steering buttons,
// the same components a finger presses, so every game rule that reads or clears a button's
// `pressing` sees one kind of input. A truck without on-screen controls gets the keys through
// the vehicle package's class-wide inputs instead.
namespace fh {

class DrivingKeys {
 public:
  // Before each engine frame.
  static void Apply();
};

}  // namespace fh
