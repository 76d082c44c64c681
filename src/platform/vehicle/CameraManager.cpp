/*
 * Holds one index into the camera list and turns it into object activity: the start and each
 * switch bring the index into range first, then Apply() activates the matching object and
 * deactivates the others.
 */
#include "platform/vehicle/CameraManager.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"

namespace fh {

void CameraManager::OnCreate() {
  Bind(kChangeCamera, [this] { ChangeCamera(); });
}

void CameraManager::OnStart() {
  if (cameraChangeCount < 0 || cameraChangeCount >= static_cast<int>(cameras.size())) cameraChangeCount = 0;
  Apply();
}

void CameraManager::ChangeCamera() {
  // With three cameras a count of 2 becomes 3 and wraps to 0; with an empty list it stays 0.
  ++cameraChangeCount;
  if (cameraChangeCount < 0 || cameraChangeCount >= static_cast<int>(cameras.size())) cameraChangeCount = 0;
  Apply();
}

void CameraManager::Apply() {
  for (size_t i = 0; i < cameras.size(); ++i)
    if (SceneObject* go = cameras[i].get()) go->SetActive(static_cast<int>(i) == cameraChangeCount);
}

void CameraManager::Inspect(Inspector& in) {
  in.Field("cameraChangeCount", cameraChangeCount);
  in.Field("cameras", cameras);
}

}  // namespace fh
