/*
 * Passes a press on its control to the drive panel's CruiseRelease, using a panel reference looked
 * up once, after a delay.
 */
#include "truck/CuriseOff.h"

#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "platform/core/Inspector.h"
#include "truck/DriveButtons.h"

namespace fh {

CuriseOff::CuriseOff() {
  Bind(kFetchPanel, [this] {
    // The game manager's panel comes first, the class-wide instance second; if both are null,
    // presses keep doing nothing.
    UIButtons = GameManager::instance && GameManager::instance->UIButtons ? GameManager::instance->UIButtons.get()
                                                                          : DriveButtons::instance;
  });
}

void CuriseOff::OnStart() { CallLater(kFetchPanel, kFetchDelay); }

void CuriseOff::OnPointerDown(const PointerEventData&) {
  const GameManager* gm = GameManager::instance;
  if (!gm || gm->currentLevel < level::kFirstCityLevel || !UIButtons) return;
  UIButtons->CruiseRelease();
}

void CuriseOff::Inspect(Inspector& in) { in.Field("UIButtons", UIButtons); }

}  // namespace fh
