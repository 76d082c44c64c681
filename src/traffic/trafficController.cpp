/*
 * Runs two passes over one list every frame. The first shows vehicles near the truck and hides the
 * rest; the second moves inner vehicles that stand too close to a list neighbour. Without a
 * manager or truck the first is skipped, while the second still runs.
 */
#include "traffic/trafficController.h"

#include <glm/geometric.hpp>

#include "level/GameManager.h"
#include "platform/core/Inspector.h"
#include "traffic/WayPointFollower.h"

namespace fh {
namespace {

WayPointFollower* FollowerOf(const Ref<SceneObject>& car) {
  return car ? car->GetComponent<WayPointFollower>() : nullptr;
}

float Between(const SceneObject& a, const SceneObject& b) {
  return glm::distance(a.transform()->position(), b.transform()->position());
}

}  // namespace

int trafficController::RangeFor(const GameManager* gm) { return gm && gm->AnimalCutSceneStarted ? 0 : kRange; }

void trafficController::OnFrame() {
  GameManager* gm = GameManager::instance;
  distance = RangeFor(gm);
  const SceneObject* truck = gm ? gm->playerSettings.player.get() : nullptr;
  if (truck) SwitchByDistance(*truck);
  PullApartNeighbours(gm ? gm->currentLevel : -1);
}

void trafficController::Inspect(Inspector& in) {
  in.Field("Cars", Cars);
  in.Field("distance", distance);
}

void trafficController::SwitchByDistance(const SceneObject& truck) {
  for (const Ref<SceneObject>& car : Cars) {
    const WayPointFollower* follower = FollowerOf(car);
    if (!follower || follower->DeactiveCar) continue;
    // The test is strict, so a range of 0 hides even a vehicle at the truck's own position.
    const bool inRange = Between(*car, truck) < static_cast<float>(distance);
    if (car->activeSelf() != inRange) car->SetActive(inRange);
  }
}

// Only the inner vehicles are moved: each is checked against the one after and before it.
void trafficController::PullApartNeighbours(int levelIndex) {
  if (Cars.size() < 3 || levelIndex == kNoPullApartLevel) return;
  for (size_t i = 1; i + 1 < Cars.size(); ++i) {
    SceneObject* car = Cars[i].get();
    WayPointFollower* follower = FollowerOf(Cars[i]);
    if (!car || !follower) continue;
    const SceneObject* next = Cars[i + 1].get();
    const SceneObject* previous = Cars[i - 1].get();
    const bool touching =
        (next && Between(*car, *next) < kTouching) || (previous && Between(*car, *previous) < kTouching);
    if (!touching) continue;
    // A vehicle heading for waypoint 7 is put on 9 and then heads for 10. Past the chain's end
    // PlaceAt moves nothing, and the follower's Steer brings the index back into range.
    follower->PlaceAt(follower->currentWP + 2);
    follower->currentWP += 3;
    Log::Info("Position updated");
  }
}

}  // namespace fh
