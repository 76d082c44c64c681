#pragma once
// The vehicle package's parts the level start sets: the truck controller's top speed and its
// engine sound, and the chase camera's target, height and distance.
#include <optional>

namespace fh {
class AudioSource;
class SceneObject;
}  // namespace fh

namespace fh::level {

void SetTopSpeed(SceneObject* truck, float kmh);
std::optional<float> TopSpeed(SceneObject* truck);  // nullopt without a controller
// The source the truck's controller plays its engine sound on.
void SetEngineSound(SceneObject* truck, AudioSource* source);
// The chase camera on `camera` (the object or a child) follows `truck`.
void FollowTruck(SceneObject* camera, SceneObject* truck);
void SetChaseView(SceneObject* camera, float height, float distance);
struct ChaseView {
  float height;
  float distance;
};
std::optional<ChaseView> GetChaseView(SceneObject* camera);

}  // namespace fh::level
