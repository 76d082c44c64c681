#pragma once
// Small camera helpers placed on scene objects: a camera that keeps another's field of view, an
// object that switches a camera on whenever it is enabled, an object circling a target, and two
// markers for the cockpit cameras.
#include "platform/core/Core.h"

namespace fh {

class Camera;

// Every frame this object's camera takes the field of view of `orignalCamera`.
class copyOrignalCamera : public Component {
  FH_COMPONENT(copyOrignalCamera)

 public:
  Ref<Camera> orignalCamera;

  void OnFrame() override;
  void Inspect(Inspector& in) override;
};

// On its first frame and whenever it is enabled again, `_Maincamera` becomes active.
class cameraON : public Component {
  FH_COMPONENT(cameraON)

 public:
  Ref<SceneObject> _Maincamera;

  void OnEnable() override;
  void OnStart() override;
  void Inspect(Inspector& in) override;
};

// Circles `target` about the world's up axis.
class camerarotation : public Component {
  FH_COMPONENT(camerarotation)

 public:
  static constexpr float kDegreesPerSecond = 20.0f;

  Ref<SceneObject> target;

  void OnFrame() override;
  void Inspect(Inspector& in) override;
};

// Markers: the driver's-seat view and the view over the bonnet.
class CockpitCamera : public Component {
  FH_COMPONENT(CockpitCamera)
};

class WheelCamera : public Component {
  FH_COMPONENT(WheelCamera)
};

}  // namespace fh
