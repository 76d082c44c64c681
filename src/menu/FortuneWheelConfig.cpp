/*
 * Closes the fortune wheel screen, finds its settings component in the scene, and formats whole
 * numbers for display. NoThanksbtn is reachable by name through the binding made in the
 * constructor, and it does nothing while the wheel reports that it is spinning.
 */
#include "menu/FortuneWheelConfig.h"

#include <cstdlib>

#include "menu/FortuneWheel.h"
#include "menu/MainMenuManager.h"
#include "level/SceneLookup.h"
#include "platform/core/Inspector.h"

namespace fh::Brightvane {

FortuneWheelConfig* FortuneWheelConfig::Instance() {
  if (!_instance) _instance = FindFirst<FortuneWheelConfig>(true);
  return _instance;
}

FortuneWheelConfig::FortuneWheelConfig() { Bind(kNoThanksbtn, [this] { NoThanksbtn(); }); }

void FortuneWheelConfig::NoThanksbtn() {
  // Closing a turning wheel would lose the earned spin and leave the wheel stuck mid-turn.
  if (FortuneWheel* wheel = FortuneWheel::Instance(); wheel && wheel->spinning) return;
  StopAllSequences();
  level::ShowPanel(MENU);
  if (MainMenuManager* m = MainMenuManager::instance) level::SetActive(m->Maincamera, true);
  level::SetActive(WHEEL, false);
}

std::string FortuneWheelConfig::GetValueFormated(int val) {
  // Widening to long long first keeps the magnitude of the smallest int representable; the sign is
  // put back at the end.
  const std::string digits = std::to_string(std::llabs(static_cast<long long>(val)));
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 12345 gets one before the 3,
    // giving 12,345.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return val < 0 ? "-" + out : out;
}

void FortuneWheelConfig::Inspect(Inspector& in) {
  in.Field("prizes", prizes);
  in.Field("speedMultiplier", speedMultiplier);
  in.Field("duration", duration);
  in.Field("MENU", MENU);
  in.Field("WHEEL", WHEEL);
}

}  // namespace fh::Brightvane
