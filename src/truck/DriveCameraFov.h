#pragma once
// Puts the player's field-of-view setting on a drive camera (the chase view and the cockpit
// views): the setting when one is set, else the camera's own, followed as it changes.
#include "platform/core/Core.h"

namespace fh {

class Camera;

class DriveCameraFov : public Component {
  FH_COMPONENT(DriveCameraFov)

 public:
  void OnStart() override;
  void OnFrame() override;

 private:
  Ref<Camera> camera_;
  float own_ = 60;  // degrees: the camera's field of view as built
  int seen_ = -1;   // the display settings' generation last applied
};

}  // namespace fh
