/*
 * Runs small camera helpers that share no state, each acting through its own callbacks and
 * skipping its work while its reference is empty.
 */
#include "truck/CameraBehaviours.h"

#include "platform/core/Inspector.h"
#include "platform/render/Camera.h"

namespace fh {

// ---- copyOrignalCamera --------------------------------------------------------------------

void copyOrignalCamera::OnFrame() {
  Camera* own = GetComponent<Camera>();
  if (own && orignalCamera) own->fieldOfView = orignalCamera->fieldOfView;
}

void copyOrignalCamera::Inspect(Inspector& in) { in.Field("orignalCamera", orignalCamera); }

// ---- cameraON -----------------------------------------------------------------------------

void cameraON::OnEnable() {
  if (_Maincamera) _Maincamera->SetActive(true);
}

// Repeats OnEnable's switch, so a camera turned off in between is on again by the first frame.
void cameraON::OnStart() {
  if (_Maincamera) _Maincamera->SetActive(true);
}

void cameraON::Inspect(Inspector& in) { in.Field("_Maincamera", _Maincamera); }

// ---- camerarotation -----------------------------------------------------------------------

void camerarotation::OnFrame() {
  // Scaling by frame time makes a full circle take 18 seconds at any frame rate.
  if (target) transform()->RotateAround(target->transform()->position(), {0, 1, 0}, kDegreesPerSecond * Time::frameTime);
}

void camerarotation::Inspect(Inspector& in) { in.Field("target", target); }

}  // namespace fh
