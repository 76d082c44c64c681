#pragma once
// A free-look camera that circles `target` at `distance`, turned by the pointer movement in
// VehicleInput::look (x swings round, y tilts up and down within the limits).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace fh {

class Transform;

class OrbitCamera : public Component {
  FH_COMPONENT(OrbitCamera)

 public:
  Ref<Transform> target;
  float distance = 10.0f;     // m
  float targetHeight = 1.0f;  // m above the target's origin the camera circles
  float xSpeed = 0.25f;       // degrees per pixel
  float ySpeed = 0.12f;       // degrees per pixel
  float yMinLimit = -10.0f;   // degrees
  float yMaxLimit = 80.0f;    // degrees
  float x = 0.0f;             // degrees about the vertical
  float y = 20.0f;            // degrees above the horizon
  float autoSpeed = 0.0f;     // degrees per second it circles by itself
  bool startBehindTarget = false;  // each time it is enabled, x starts at the target's heading + startAngle
  float startAngle = 0.0f;    // degrees; 0 is straight behind

  void OnEnable() override;
  void OnLateFrame() override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
