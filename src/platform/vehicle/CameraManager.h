#pragma once
// Switches between the vehicle's camera objects: exactly the one at `cameraChangeCount` is
// active. ChangeCamera() steps to the next one and wraps to the first (the chase camera)
// after the last, so a count at or past the end, as the showcase sets, selects the chase
// camera.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace fh {

class SceneObject;

class CameraManager : public Component {
  FH_COMPONENT(CameraManager)

 public:
  static constexpr const char* kChangeCamera = "ChangeCamera";

  int cameraChangeCount = 0;
  std::vector<Ref<SceneObject>> cameras;  // in switching order; entry 0 is the chase camera

  void OnCreate() override;
  void OnStart() override;
  void Inspect(Inspector& in) override;

  void ChangeCamera();

 private:
  void Apply();
};

}  // namespace fh
