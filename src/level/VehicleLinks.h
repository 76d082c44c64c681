#pragma once
// The vehicle package's parts the level start sets: the truck controller's top speed and its
// engine sound, and the chase camera's target, height and distance.
#include <optional>

namespace fh {
class AudioSource;
class GameObject;
}  // namespace fh

namespace fh::level {

void SetTopSpeed(GameObject* truck, float kmh);
std::optional<float> TopSpeed(GameObject* truck);  // nullopt without a controller
// The source the truck's controller plays its engine sound on.
void SetEngineSound(GameObject* truck, AudioSource* source);
// The chase camera on `camera` (the object or a child) follows `truck`.
void FollowTruck(GameObject* camera, GameObject* truck);
void SetChaseView(GameObject* camera, float height, float distance);
struct ChaseView {
  float height;
  float distance;
};
std::optional<ChaseView> GetChaseView(GameObject* camera);

}  // namespace fh::level
