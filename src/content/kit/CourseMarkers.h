#pragma once
// Small pieces the course scenes carry: the parking arrow over the vehicle, the floating name
// over the parking sign, the draining ring of the respawn offer and the free-look camera of
// free driving.
#include <string>

namespace fh {
class CanvasController;
class SceneObject;
class Transform;
}  // namespace fh

namespace fh::content {

// An arrow `height` metres over the vehicle that keeps pointing at the parking sign.
void AddParkingArrow(SceneObject* vehicle, float height);
// `name` in green under the object while the course is played; the object needs a renderer.
void AddCaption(SceneObject* object, const std::string& name);
// The ring on the respawn dialog's card: when it runs empty the offer is declined.
void AddRespawnRing(Transform* card, CanvasController* canvas);
// The free-look orbit camera on `camera`, around a pivot over the vehicle.
void AddFreeLookCamera(SceneObject* camera, SceneObject* vehicle);

}  // namespace fh::content
