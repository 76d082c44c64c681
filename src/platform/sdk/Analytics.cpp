#include "platform/sdk/Analytics.h"

#include <mutex>

#include "platform/core/Log.h"

namespace fh {
namespace {

std::mutex gMutex;
std::vector<std::string> gEvents;

}  // namespace

void Analytics::LogEvent(std::string_view name) {
  Log::Info("analytics: " + std::string(name));
  std::lock_guard lock(gMutex);
  if (gEvents.size() >= kMaxKeptEvents) gEvents.erase(gEvents.begin(), gEvents.begin() + kMaxKeptEvents / 2);
  gEvents.emplace_back(name);
}

std::vector<std::string> Analytics::TakeEvents() {
  std::lock_guard lock(gMutex);
  std::vector<std::string> out;
  out.swap(gEvents);
  return out;
}

}  // namespace fh
