#pragma once
// Facts about the machine the game adapts to: the total memory in MB (quality and ads are gated
// by it). It is the machine's own figure unless overridden (--memory-mb), so a test or a player
// can run the game as a phone of any size.
#include <optional>
#include <string>

namespace fh {

class SystemInfo {
 public:
  static int systemMemorySize();  // MB
  static void SetMemoryOverride(std::optional<int> megabytes);
  static std::optional<int> memoryOverride();

  // Total memory from a meminfo file ("MemTotal: N kB"), in MB; nullopt when unreadable.
  static std::optional<int> ReadMemInfo(const std::string& path = "/proc/meminfo");
};

}  // namespace fh
