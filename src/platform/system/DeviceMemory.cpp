/*
 * Answers how much memory the game should believe it has. An override wins; otherwise the meminfo
 * file is read, with sysconf as the fallback.
 */
#include "platform/system/Device.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace fh {
namespace {

std::optional<int>& Override() {
  static std::optional<int> value;
  return value;
}

int MachineMemoryMb() {
  // Computed once and kept, so later calls do not read the file again.
  static const int mb = [] {
    if (auto fromFile = Device::ReadMemInfo()) return *fromFile;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // Widened before multiplying: 2097152 pages of 4096 bytes give 8192 MB. Failed queries give 0.
    return pages > 0 && pageSize > 0 ? static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024)) : 0;
  }();
  return mb;
}

}  // namespace

int Device::MemoryMb() { return Override() ? *Override() : MachineMemoryMb(); }
void Device::SetMemoryOverride(std::optional<int> megabytes) { Override() = megabytes; }
std::optional<int> Device::memoryOverride() { return Override(); }

std::optional<int> Device::ReadMemInfo(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string key, unit;
    long long amount = 0;
    // Lines that are not a name and a number are skipped.
    if (!(fields >> key >> amount) || key != "MemTotal:") continue;
    fields >> unit;
    // A missing unit counts as kB: 16384000 gives 16000 MB.
    if (unit == "kB" || unit.empty()) return static_cast<int>(amount / 1024);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace fh
