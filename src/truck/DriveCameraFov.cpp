/*
 * Compares the display settings' generation each frame and writes only when it changed; a setting
 * of 0 or less restores the angle read at start.
 */
#include "truck/DriveCameraFov.h"

#include "platform/render/Camera.h"
#include "platform/system/Display.h"

namespace fh {

void DriveCameraFov::OnStart() {
  camera_ = GetComponent<Camera>();
  if (camera_) own_ = camera_->fieldOfView;
}

void DriveCameraFov::OnFrame() {
  if (!camera_ || seen_ == Display::generation()) return;
  seen_ = Display::generation();
  const float setting = Display::settings().fieldOfView;
  camera_->fieldOfView = setting > 0 ? setting : own_;
}

}  // namespace fh
