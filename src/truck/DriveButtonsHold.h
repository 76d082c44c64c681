#pragma once
// Runs a drive panel operation when a control is pressed and another when it is let go, for
// controls that act while held (the horn sounds from press to release).
#include <string>

#include "platform/core/Core.h"
#include "platform/ui/PointerEvents.h"

namespace fh {

class DriveButtons;

class DriveButtonsHold : public Component, public IPointerDownHandler, public IPointerUpHandler {
  FH_COMPONENT(DriveButtonsHold)

 public:
  Ref<DriveButtons> panel;
  std::string pressOperation;    // may be empty
  std::string releaseOperation;  // may be empty

  // Wires the control to the panel's operations (either may be empty); a name the panel does
  // not bind logs when the build ends.
  void Wire(DriveButtons* target, std::string press, std::string release);

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  // A control hidden while held (a sequence hides the HUD) never hears its finger lift: let go.
  void OnDisable() override;
  void Inspect(Inspector& in) override;

 private:
  void Run(const std::string& operation);
  bool held_ = false;
};

}  // namespace fh
