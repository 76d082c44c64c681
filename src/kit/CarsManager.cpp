/*
 * Places vehicles at a spawn point, one at the start and then one per waiting period. OnFrame uses
 * carNum as a busy mark: it starts two sequences with the same wait, one placing the next vehicle
 * and one clearing the mark so that a new round can begin. With three templates and carIndex at 0,
 * the order is 0, 1, 2, 0.
 */
#include "kit/CarsManager.h"

#include "platform/core/Inspector.h"
#include "traffic/WayPointFollower.h"

namespace fh {

CarsManager::CarsManager() { Bind(kDestoryCar, [this] { DestoryCar(); }); }

Transform* CarsManager::SpawnPoint() const {
  if (transform()->childCount() > 0) return transform()->GetChild(0);
  Log::Error(sceneObject()->name + ": no spawn point (first child); vehicles start at the manager");
  return transform();
}

SceneObject* CarsManager::Place(size_t index, Transform* parent, bool restartChain) {
  if (index >= Cars.size()) {
    Log::Error(sceneObject()->name + ": no vehicle template " + std::to_string(index));
    return nullptr;
  }
  Transform* at = SpawnPoint();
  SceneObject* car = Instantiate(Cars[index], at->position(), at->rotation(), parent);
  if (!car) return nullptr;
  if (restartChain) {
    if (auto* follower = car->GetComponent<WayPointFollower>()) follower->currentWP = 0;
  }
  car->SetActive(true);
  spawned_.emplace_back(car);
  return car;
}

void CarsManager::OnStart() { Place(0, nullptr, false); }

void CarsManager::OnFrame() {
  // The empty check also protects SpawnNext, whose modulo would divide by zero without templates.
  if (carNum > 0 || Cars.empty()) return;
  carNum = 2;
  StartSequence(SpawnNext());
  StartSequence(ClearMark());
}

Sequence CarsManager::SpawnNext() {
  co_await Wait(kSpawnSeconds);
  carIndex = (carIndex + 1) % static_cast<int>(Cars.size());
  Place(static_cast<size_t>(carIndex), nullptr, true);
}

Sequence CarsManager::ClearMark() {
  co_await Wait(kSpawnSeconds);
  carNum = 0;
}

// Despite its name this removes nothing: it places a vehicle from the second template as a child
// of the manager.
void CarsManager::DestoryCar() { Place(1, transform(), false); }

void CarsManager::Inspect(Inspector& in) {
  in.Field("carIndex", carIndex);
  in.ReadOnly("carNum", carNum);
  in.ReadOnly("spawned", static_cast<int>(spawned_.size()));
}

}  // namespace fh
