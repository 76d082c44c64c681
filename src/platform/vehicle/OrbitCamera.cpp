/*
 * Keeps two angles, changes them by the look input in the late frame, and derives both the
 * position and the rotation from them, so the pivot stays in the middle of the view.
 */
#include "platform/vehicle/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Inspector.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/VehicleInput.h"

namespace fh {

void OrbitCamera::OnEnable() {
  if (startBehindTarget && target) x = target->angles().y + startAngle;
}

void OrbitCamera::OnLateFrame() {
  const Transform* t = target.get();
  if (!t) return;
  // The look input is a distance moved and is not scaled by time; autoSpeed is a rate and is. The
  // fmod keeps x from growing without end.
  x = std::fmod(x + VehicleInput::look.x * xSpeed + autoSpeed * Time::frameTime, 360.0f);
  y = std::clamp(y - VehicleInput::look.y * ySpeed, yMinLimit, yMaxLimit);
  const glm::quat q = EulerToQuat({y, x, 0});
  const glm::vec3 pivot = t->position() + glm::vec3(0, targetHeight, 0);
  // Stepping back along the view's own axis is what keeps the camera facing the pivot.
  transform()->SetPositionAndRotation(pivot + q * glm::vec3(0, 0, -distance), q);
}

void OrbitCamera::Inspect(Inspector& in) {
  in.Field("target", target);
  in.Field("distance", distance);
  in.Field("targetHeight", targetHeight);
  in.Field("xSpeed", xSpeed);
  in.Field("ySpeed", ySpeed);
  in.Field("yMinLimit", yMinLimit);
  in.Field("yMaxLimit", yMaxLimit);
  in.Field("x", x);
  in.Field("y", y);
  in.Field("autoSpeed", autoSpeed);
  in.Field("startBehindTarget", startBehindTarget);
  in.Field("startAngle", startAngle);
}

}  // namespace fh
