#pragma once
// An on-screen driving button (gas, brake, left, right, handbrake): held while a finger or the
// mouse is down on it. `input` follows the press smoothly, so the pedal and steering feel
// analogue: it rises towards 1 while pressed and falls back to 0 when released.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace fh {

class OnScreenInput : public Component, public IPointerDownHandler, public IPointerUpHandler {
  FH_COMPONENT(OnScreenInput)

 public:
  bool pressing = false;
  float input = 0;           // 0..1
  float sensitivity = 5.0f;  // input units per second while pressed
  float gravity = 5.0f;      // input units per second after release

  void OnFrame() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
