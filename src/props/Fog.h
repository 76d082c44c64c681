#pragma once
// Fog per camera: a camera on this object (a map or overview camera) draws without the scene's
// fog while every other camera draws with it. The switch runs before each camera draws.
#include "platform/core/Core.h"
#include "platform/render/Camera.h"

namespace fh {

class Fog : public Component {
  FH_COMPONENT(Fog)

 public:
  static constexpr const char* kWait = "wait";  // delayed call after a rain zone
  static constexpr float kWaitDelay = 1.0f;

  Ref<SceneObject> cameraWithoutFogs;  // taken when it starts: its own object

  Fog();
  void OnStart() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void Inspect(Inspector& in) override;

  // Registers the callback once more and switches fog off until the next camera draws.
  void wait();
  int registrations() const { return static_cast<int>(handles_.size()); }

 private:
  void Register();
  void BeforeCamera(Camera& camera);
  std::vector<CameraCallbacks::Handle> handles_;
  bool toldFogOff_ = false;
};

}  // namespace fh
