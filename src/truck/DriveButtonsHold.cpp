/*
 * Turns pointer events into drive panel operations called by name. Wire stores the panel and the
 * two names, a press runs the first, and lifting runs the second. The held flag lets OnDisable
 * stand in for a lift that never arrives.
 */
#include "truck/DriveButtonsHold.h"

#include "platform/core/Inspector.h"
#include "platform/core/OperationCheck.h"
#include "truck/DriveButtons.h"

namespace fh {

void DriveButtonsHold::Wire(DriveButtons* target, std::string press, std::string release) {
  panel = target;
  pressOperation = std::move(press);
  releaseOperation = std::move(release);
  for (const std::string* operation : {&pressOperation, &releaseOperation})
    if (!operation->empty()) OperationCheck::Expect(target, *operation, sceneObject()->name + "'s DriveButtonsHold");
}

void DriveButtonsHold::OnPointerDown(const PointerEventData&) {
  held_ = true;
  Run(pressOperation);
}

void DriveButtonsHold::OnPointerUp(const PointerEventData&) {
  held_ = false;
  Run(releaseOperation);
}

void DriveButtonsHold::OnDisable() {
  if (!held_) return;
  // Cleared before the operation runs, so a second disable caused by it cannot release twice.
  held_ = false;
  Run(releaseOperation);
}

void DriveButtonsHold::Run(const std::string& operation) {
  if (operation.empty()) return;
  DriveButtons* target = panel.get();
  // A vanished panel and an unknown name end in the same error.
  if (!target || !target->CallOperation(operation)) {
    Log::Error(sceneObject()->name + ": DriveButtonsHold has no drive panel operation " + operation);
  }
}

void DriveButtonsHold::Inspect(Inspector& in) {
  in.Field("panel", panel);
  in.Field("pressOperation", pressOperation);
  in.Field("releaseOperation", releaseOperation);
}

}  // namespace fh
