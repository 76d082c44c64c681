#pragma once
// The device the game runs on: its total memory and its vibration.
//
// Memory: the total in MB (quality and ads are gated by it). It is the machine's own figure
// unless overridden (--memory-mb), so a test or a player can run the game as a phone of any size.
//
// Vibration: on the desktop it rumbles the gamepad through a hook the app sets; without one (or
// when the hook finds no gamepad) it is one log line.
#include <functional>
#include <optional>
#include <string>

namespace fh {

class Device {
 public:
  static int MemoryMb();
  static void SetMemoryOverride(std::optional<int> megabytes);
  static std::optional<int> memoryOverride();
  // Total memory from a meminfo file ("MemTotal: N kB"), in MB; nullopt when unreadable.
  static std::optional<int> ReadMemInfo(const std::string& path = "/proc/meminfo");

  static void Vibrate();
  // The rumble: true when a device vibrated.
  using Rumble = std::function<bool()>;
  static void SetRumble(Rumble rumble);
  static int vibrateCount();  // calls since start (for the automation and tests)
  static void ResetCount();
};

}  // namespace fh
