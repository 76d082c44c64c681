/*
 * Places the camera in the late frame from a yaw and a height that are carried over between frames
 * and eased towards the car's. The position is built from those two values, then the camera is
 * aimed at the car itself, so the lag shows in where it stands and not in what it looks at.
 */
#include "platform/vehicle/CarCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Inspector.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace fh {
namespace {

float LerpAngle(float from, float to, float t) {
  // Folds the difference into -180..180 so the turn goes the short way: from 350 to 10 gives -340,
  // then +20.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return from + delta * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void CarCamera::OnLateFrame() {
  const Transform* car = playerCar.get();
  if (!car) return;
  const glm::vec3 f = car->forward();
  const float carYaw = glm::degrees(std::atan2(f.x, f.z));
  const float wantedHeight = car->position().y + height;
  const float dt = Time::frameTime;
  if (car != followed_) {
    followed_ = car;
    yaw_ = carYaw;
    cameraHeight_ = wantedHeight;
  } else {
    yaw_ = LerpAngle(yaw_, carYaw, rotationDamping * dt);
    cameraHeight_ += (wantedHeight - cameraHeight_) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
  }
  const glm::vec3 back = glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, -distance);
  glm::vec3 pos = car->position() + back;
  // Replaces the car's own height, which pos took over above, with the eased one.
  pos.y = cameraHeight_;
  transform()->set_position(pos);
  transform()->LookAt(car->position() + glm::vec3(0, lookAtHeight, 0));
}

void CarCamera::Inspect(Inspector& in) {
  in.Field("playerCar", playerCar);
  in.Field("distance", distance);
  in.Field("height", height);
  in.Field("heightDamping", heightDamping);
  in.Field("rotationDamping", rotationDamping);
  in.Field("lookAtHeight", lookAtHeight);
}

}  // namespace fh
