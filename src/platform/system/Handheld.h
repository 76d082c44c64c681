#pragma once
// Device vibration. On the desktop it rumbles the gamepad through a hook the app sets; without
// one (or when the hook finds no gamepad) it is one log line.
#include <functional>

namespace fh {

class Handheld {
 public:
  static void Vibrate();
  // The rumble: true when a device vibrated.
  using Rumble = std::function<bool()>;
  static void SetRumble(Rumble rumble);
  static int vibrateCount();  // calls since start (for the automation and tests)
  static void ResetCount();
};

}  // namespace fh
