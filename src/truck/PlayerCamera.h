#pragma once
// A free-look orbit camera: the pointer swings it around `targetTransform` and up and down
// between `minY` and `maxY`; it sits at `CamOffset` (or `ZoomOffset` while the secondary button
// is held) from the target, turned by that orbit, and never goes through a wall.
#include "platform/core/Core.h"

namespace fh {

class Camera;

class PlayerCamera : public Component {
  FH_COMPONENT(PlayerCamera)

 public:
  Ref<Transform> targetTransform;
  glm::vec3 CamOffset{0.0f}, ZoomOffset{0.0f};
  float minY = 30, maxY = 50;        // degrees of pitch
  float currentX = 0, currentY = 1;  // degrees: yaw in [0, 360], pitch in [minY, maxY] once moved
  bool isMoving = false, isZooming = false;
  int wallLayer = 0;  // layer mask of what the camera may not pass through

  Camera* Cam();

  void OnFrame() override;
  void OnLateFrame() override;
  void Inspect(Inspector& in) override;

 private:
  Ref<Camera> _Cam;
};

}  // namespace fh
