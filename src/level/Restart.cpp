/*
 * Rights the player's truck on a button click and locks the button while a timed sequence runs.
 * The singleton is claimed on creation and given up on destruction; the click is attached in
 * between, at start.
 */
#include "level/Restart.h"

#include "level/GameManager.h"
#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/vehicle/VehicleController.h"

namespace fh {

Restart::Restart() {
  Bind(kResetCar, [this] { ResetCar(); });
  ExposeSingleton(Instance);
}

void Restart::OnCreate() { TakeSingleton(Instance, this); }

void Restart::OnStart() {
  if (Playbtn) Playbtn->onClick.AddOperation(this, kResetCar);
}

void Restart::OnDestroy() {
  LeaveSingleton(Instance, this);
}

void Restart::ResetCar() {
  SceneObject* truck = GameManager::instance ? GameManager::instance->playerSettings.player.get() : nullptr;
  if (auto* controller = truck ? truck->GetComponent<VehicleController>() : nullptr) controller->UprightReset();
  // Locked before the wait starts, and also when no truck or controller was found.
  if (Playbtn) Playbtn->set_interactable(false);
  StartSequence(Unlock());
}

Sequence Restart::Unlock() {
  // A scaled wait would not finish while the time scale is 0, leaving the button locked.
  co_await WaitRealtime(kLockSeconds);
  if (Playbtn) Playbtn->set_interactable(true);
}

void Restart::Inspect(Inspector& in) { in.Field("Playbtn", Playbtn); }

}  // namespace fh
