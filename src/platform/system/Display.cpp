/*
 * Keeps the current display settings and pushes each change to the installed applier.
 */
#include "platform/system/Display.h"

#include <algorithm>

namespace fh {
namespace {

struct State {
  DisplaySettings settings;
  int generation = 0;
  Display::Applier applier;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

const DisplaySettings& Display::settings() { return S().settings; }
int Display::generation() { return S().generation; }

void Display::Apply(DisplaySettings s) {
  // Zero bypasses the clamp because it means no override; 30 becomes 50.
  if (s.fieldOfView != 0) s.fieldOfView = std::clamp(s.fieldOfView, kMinFieldOfView, kMaxFieldOfView);
  S().settings = s;
  // Raised even when the new settings equal the old ones.
  ++S().generation;
  if (S().applier) S().applier(s);
}

void Display::SetApplier(Applier applier) { S().applier = std::move(applier); }

}  // namespace fh
