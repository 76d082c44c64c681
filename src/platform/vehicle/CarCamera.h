#pragma once
// The chase camera: follows `playerCar` from `distance` behind and `height` above, swinging
// round and rising after it with some lag, and looks at it. It moves its own object; the
// camera proper is whatever render component that object carries.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace fh {

class Transform;

class CarCamera : public Component {
  FH_COMPONENT(CarCamera)

 public:
  Ref<Transform> playerCar;
  float distance = 18.0f;        // m behind the car
  float height = 7.0f;           // m above the car
  float heightDamping = 2.0f;    // 1/s: how fast the height catches up
  float rotationDamping = 3.0f;  // 1/s: how fast the camera swings behind the car
  float lookAtHeight = 1.5f;     // m above the car's origin the camera aims at

  void OnLateFrame() override;
  void Inspect(Inspector& in) override;

 private:
  const Transform* followed_ = nullptr;  // the car last followed; a new one is met without lag
  float yaw_ = 0;                        // degrees
  float cameraHeight_ = 0;               // m, world
};

}  // namespace fh
