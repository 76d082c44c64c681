/*
 * A drag sets the wheel angle, and the frame update turns that angle into the steering input and
 * the object's rotation. While nothing is pressed the same update first winds the angle back to
 * centre, so the input follows the spring-back too.
 */
#include "platform/vehicle/OnScreenSteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Inspector.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace fh {

void OnScreenSteeringWheel::OnFrame() {
  if (!pressing && steeringWheelAngle != 0) {
    const float step = resetBackSpeed * Time::realFrameTime;
    // The last stretch, shorter than one step, lands exactly on 0; a full step would overshoot and
    // swing about the centre.
    steeringWheelAngle =
        std::abs(steeringWheelAngle) <= step ? 0.0f : steeringWheelAngle - std::copysign(step, steeringWheelAngle);
  }
  const float limit = std::max(maximumSteeringAngle, 1.0f);
  steeringWheelAngle = std::clamp(steeringWheelAngle, -limit, limit);
  input = steeringWheelAngle / limit;
  transform()->set_localAngles({0, 0, -steeringWheelAngle});
}

void OnScreenSteeringWheel::OnDisable() {
  pressing = false;
  steeringWheelAngle = 0;
  input = 0;
}

void OnScreenSteeringWheel::OnPointerDown(const PointerEventData& e) {
  pressing = true;
  pressX_ = e.position.x;
  angleAtPress_ = steeringWheelAngle;
}

void OnScreenSteeringWheel::OnPointerUp(const PointerEventData&) { pressing = false; }

void OnScreenSteeringWheel::OnDrag(const PointerEventData& e) {
  if (!pressing) return;
  const float limit = std::max(maximumSteeringAngle, 1.0f);
  // Measured from the press, not from the last event, so grabbing a turned wheel does not make it
  // jump: pressed at 30 degrees and dragged 50 pixels right, it stands at 30 + 50 * 1.2 = 90.
  steeringWheelAngle = std::clamp(angleAtPress_ + (e.position.x - pressX_) * degreesPerPixel, -limit, limit);
}

void OnScreenSteeringWheel::Inspect(Inspector& in) {
  in.Field("maximumSteeringAngle", maximumSteeringAngle);
  in.Field("degreesPerPixel", degreesPerPixel);
  in.Field("resetBackSpeed", resetBackSpeed);
  in.Field("steeringWheelAngle", steeringWheelAngle);
  in.Field("pressing", pressing);
  in.ReadOnly("input", input);
}

}  // namespace fh
