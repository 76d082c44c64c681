#include "props/Fog.h"

#include "platform/core/Inspector.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderSettings.h"
#include "truck/TruckInteractionPoints.h"

namespace fh {

Fog::Fog() {
  Bind(kWait, [this] { wait(); });
}

void Fog::OnStart() {
  cameraWithoutFogs = sceneObject();
  Register();
}

// Only the first registration is removed, as many times as the object is destroyed: once.
void Fog::OnDestroy() {
  if (handles_.empty()) return;
  Camera::onPreRender.Remove(handles_.front());
  handles_.erase(handles_.begin());
}

void Fog::OnTriggerEnter(Collider& other) {
  const SceneObject* entering = other.sceneObject();
  if (entering && entering->tag == TruckInteractionPoints::kRainCollider) CallLater(kWait, kWaitDelay);
}

void Fog::wait() {
  Register();
  RenderSettings::fog = false;
}

void Fog::Register() {
  Ref<Fog> self(this);
  handles_.push_back(Camera::onPreRender.Add([self](Camera& camera) {
    if (self) self->BeforeCamera(camera);
  }));
}

void Fog::BeforeCamera(Camera& camera) {
  if (camera.sceneObject() != cameraWithoutFogs.get()) {
    RenderSettings::fog = true;
    return;
  }
  RenderSettings::fog = false;
  // Said once: this runs for every camera of every frame.
  if (!toldFogOff_) Log::Info("fog = false");
  toldFogOff_ = true;
}

void Fog::Inspect(Inspector& in) {
  in.Field("cameraWithoutFogs", cameraWithoutFogs);
  in.ReadOnly("registrations", registrations());
}

}  // namespace fh
