/*
 * Splits an orbit camera's work in two: OnFrame turns input into yaw, pitch and the moving and
 * zooming flags, and OnLateFrame places the camera from them. The yaw turns the target as well,
 * but only while it moves or zooms.
 */
#include "truck/PlayerCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Inspector.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace fh {

Camera* PlayerCamera::Cam() {
  if (!_Cam) _Cam = GetComponent<Camera>();
  return _Cam.get();
}

void PlayerCamera::OnFrame() {
  currentX += Input::GetAxis("Mouse X");
  // Also lifts the starting pitch of 1 into range: with minY at 30 the first frame gives 30.
  currentY = std::clamp(currentY - Input::GetAxis("Mouse Y"), minY, maxY);
  // Wraps the yaw: 370 becomes 10 and -10 becomes 350. The clamp holds the ends against rounding.
  currentX = std::clamp(currentX - std::floor(currentX / 360.0f) * 360.0f, 0.0f, 360.0f);
  isMoving = Input::GetAxis("Horizontal") != 0 || Input::GetAxis("Vertical") != 0;
  isZooming = Input::GetMouseButton(1);
  if ((isMoving || isZooming) && targetTransform) targetTransform->set_angles({0, currentX, 0});
}

// After the target has moved this frame.
void PlayerCamera::OnLateFrame() {
  Camera* cam = Cam();
  if (!cam || !targetTransform) return;
  Transform* eye = cam->transform();
  const glm::vec3 centre = targetTransform->position();
  const glm::quat q = EulerToQuat({currentY, currentX, 0});
  eye->set_position(centre + q * (isZooming ? ZoomOffset : CamOffset));
  eye->LookAt(centre);
  const glm::vec3 away = eye->position() - centre;
  const float reach = -CamOffset.z;
  // A vector of almost no length has no usable direction to normalize.
  if (reach <= 0 || glm::length(away) < 1e-4f) return;
  const glm::vec3 towards = glm::normalize(away);
  RaycastHit hit;
  // The ray starts at the target, so a wall hit 4 m out puts the camera 4 m from the target on the
  // same line.
  if (Physics::Raycast(centre, towards, hit, reach, wallLayer)) eye->set_position(centre + hit.distance * towards);
}

void PlayerCamera::Inspect(Inspector& in) {
  in.Field("CamOffset", CamOffset);
  in.Field("ZoomOffset", ZoomOffset);
  in.Field("minY", minY);
  in.Field("maxY", maxY);
  in.Field("currentX", currentX);
  in.Field("currentY", currentY);
  in.Field("isMoving", isMoving);
  in.Field("isZooming", isZooming);
  in.Field("wallLayer", wallLayer);
}

}  // namespace fh
