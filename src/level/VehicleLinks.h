#pragma once
// The vehicle package's parts the level start sets: the truck controller's top speed and its
// engine-sound switch, and the chase camera's target, height and distance.
#include <optional>

namespace fh {
class GameObject;
}

namespace fh::level {

void SetTopSpeed(GameObject* truck, float kmh);
std::optional<float> TopSpeed(GameObject* truck);  // nullopt without a controller
void SetEngineSound(GameObject* truck, bool on);
// The chase camera on `camera` (the object or a child) follows `truck`.
void FollowTruck(GameObject* camera, GameObject* truck);
void SetChaseView(GameObject* camera, float height, float distance);
struct ChaseView {
  float height;
  float distance;
};
std::optional<ChaseView> GetChaseView(GameObject* camera);

}  // namespace fh::level
