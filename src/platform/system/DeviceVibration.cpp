/*
 * Counts vibration requests and passes each to the installed hook, falling back to a log line.
 */
#include "platform/system/Device.h"

#include "platform/core/Log.h"

namespace fh {
namespace {

struct State {
  Device::Rumble rumble;
  int count = 0;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void Device::Vibrate() {
  // Counted before the hook runs, so requests that move nothing count too.
  ++S().count;
  if (S().rumble && S().rumble()) return;
  Log::Info("Device.Vibrate");
}

void Device::SetRumble(Rumble rumble) { S().rumble = std::move(rumble); }
int Device::vibrateCount() { return S().count; }
void Device::ResetCount() { S().count = 0; }

}  // namespace fh
