#pragma once
// On a drive control (the brake pedal): touching it lets go of cruise control, from level 15
// on, once the drive panel has been fetched 1.5 s after the control's first frame.
#include "platform/core/Core.h"
#include "platform/ui/PointerEvents.h"

namespace fh {

class DriveButtons;

class CuriseOff : public Component, public IPointerDownHandler {
  FH_COMPONENT(CuriseOff)

 public:
  static constexpr const char* kFetchPanel = "FetchPanel";
  static constexpr float kFetchDelay = 1.5f;  // s after the first frame

  Ref<DriveButtons> UIButtons;  // null until fetched

  CuriseOff();
  void OnStart() override;
  void Inspect(Inspector& in) override;
  void OnPointerDown(const PointerEventData& e) override;
};

}  // namespace fh
