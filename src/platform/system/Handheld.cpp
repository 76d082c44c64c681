/*
 * Counts vibration calls and tries the installed hook, writing a log line when it is empty or
 * returns false.
 */
#include "platform/system/Handheld.h"

#include "platform/core/Debug.h"

namespace fh {
namespace {

struct State {
  Handheld::Rumble rumble;
  int count = 0;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void Handheld::Vibrate() {
  // Raised first, so the count includes calls without a rumble.
  ++S().count;
  if (S().rumble && S().rumble()) return;
  Debug::Log("Handheld.Vibrate");
}

void Handheld::SetRumble(Rumble rumble) { S().rumble = std::move(rumble); }
int Handheld::vibrateCount() { return S().count; }
void Handheld::ResetCount() { S().count = 0; }

}  // namespace fh
