#pragma once
// The on-screen steering wheel: drag sideways on it to turn it, up to maximumSteeringAngle
// either way; let go and it springs back. Its object is turned with it (about its local Z) so
// the drawn wheel follows the finger.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace fh {

class OnScreenSteeringWheel : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IDragHandler {
  FH_COMPONENT(OnScreenSteeringWheel)

 public:
  float maximumSteeringAngle = 270.0f;  // degrees either way
  float degreesPerPixel = 1.2f;         // wheel turn per pixel of sideways drag
  float resetBackSpeed = 400.0f;        // degrees per second back to centre
  float steeringWheelAngle = 0.0f;      // degrees, positive turned right
  bool pressing = false;
  float input = 0.0f;  // -1 full left .. 1 full right

  void OnFrame() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void Inspect(Inspector& in) override;

 private:
  float angleAtPress_ = 0;
  float pressX_ = 0;
};

}  // namespace fh
