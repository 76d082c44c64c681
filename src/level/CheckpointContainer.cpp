/*
 * Keeps track of the last respawn trigger the player's truck drove through and puts the truck back
 * there on request. On ordinary levels the triggers form a chain: currentIndex is the one expected
 * next, only its collider is live, and Passed moves the chain on. In free driving they are all
 * live and the number in the trigger's name goes to GameManager's Spawn_trigger_num. Target turns
 * either record into a transform, and Respawntruck moves truck and trailer to it. Child order
 * matters, since it gives the triggers their indexes.
 */
#include "level/CheckpointContainer.h"

#include <string>

#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "level/RespawnScript.h"
#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "truck/TruckInteractionPoints.h"
#include "truck/TruckNames.h"

namespace fh {

namespace {

constexpr const char* kPlayerTag = truckparts::kPlayerTag;

SceneObject* Truck() {
  GameManager* gm = GameManager::instance;
  return gm ? gm->playerSettings.player.get() : nullptr;
}

// The player's truck, whichever of its colliders touched the trigger.
bool IsPlayer(const Collider& other) {
  if (other.sceneObject()->tag == kPlayerTag) return true;
  // The touching collider may sit on an untagged child, so the tag of the body it belongs to is
  // checked as well.
  const Rigidbody* body = other.attachedRigidbody();
  return body && body->sceneObject()->tag == kPlayerTag;
}

void StopBody(SceneObject* object) {
  // A null object or one without a body is accepted and left alone, so callers need no check.
  Rigidbody* body = object ? object->GetComponent<Rigidbody>() : nullptr;
  if (!body) return;
  body->set_velocity(glm::vec3(0.0f));
  body->set_angularVelocity(glm::vec3(0.0f));
}

void CloseRespawnView() {
  if (TruckInteractionPoints* points = TruckInteractionPoints::instance) points->Respawnclosed();
}

}  // namespace

CheckpointContainer::CheckpointContainer() {
  Bind(kRespawntruck, [this] { Respawntruck(); });
  Bind(kSetCurrentCheckPoint, [this] { SetCurrentCheckPoint(); });
}

void CheckpointContainer::OnCreate() { TakeSingleton(instance, this); }

void CheckpointContainer::OnStart() {
  CollectTriggers();
  if (FreeDriving()) return;
  // Starts at 1 because trigger 0 is the first one expected and has to stay live.
  for (int i = 1; i < NoOfChild; ++i) SetLive(i, false);
}

void CheckpointContainer::OnDestroy() {
  LeaveSingleton(instance, this);
}

void CheckpointContainer::CollectTriggers() {
  NoOfChild = transform()->childCount();
  checkPoints.clear();
  for (int i = 0; i < NoOfChild; ++i) {
    RespawnScript* script = transform()->GetChild(i)->sceneObject()->GetComponent<RespawnScript>();
    if (!script) Log::Error("CheckpointContainer: trigger " + std::to_string(i) + " of " + sceneObject()->name + " has no RespawnScript");
    // A child without a script still takes a slot, as null, so that list indexes keep matching
    // child indexes.
    checkPoints.emplace_back(script);
  }
}

bool CheckpointContainer::FreeDriving() {
  return GameManager::instance && GameManager::instance->currentLevel == level::kFreeDrivingLevel;
}

void CheckpointContainer::SetLive(int index, bool live) {
  // Out-of-range indexes are ignored, which lets Passed ask for the trigger after the last one
  // without a check.
  if (index < 0 || index >= static_cast<int>(checkPoints.size()) || !checkPoints[index]) return;
  if (Collider* box = checkPoints[index]->GetComponent<Collider>()) box->set_enabled(live);
}

int CheckpointContainer::IndexOf(const RespawnScript& trigger) const {
  for (size_t i = 0; i < checkPoints.size(); ++i)
    if (checkPoints[i].get() == &trigger) return static_cast<int>(i);
  // No match gives -1, which never equals currentIndex, so Passed ignores a trigger that is not in
  // the list.
  return -1;
}

// Only the player's truck counts, on every level: on the free map traffic drives through the
// triggers too, and must not move the player's respawn point.
void CheckpointContainer::Passed(RespawnScript& trigger, Collider& other) {
  // Fills the list on demand, for a contact that comes before OnStart has done so.
  if (checkPoints.empty()) CollectTriggers();
  if (checkPoints.empty() || !IsPlayer(other)) return;
  if (FreeDriving()) {
    const std::optional<int> number = TruckInteractionPoints::ZoneNumber(*trigger.sceneObject());
    if (!number) {
      Log::Error("CheckpointContainer: respawn trigger \"" + trigger.sceneObject()->name + "\" is not named by its number");
      return;
    }
    // Updated on every pass, even through a trigger already done, so driving back to an earlier
    // trigger makes it the respawn point again.
    GameManager::instance->Spawn_trigger_num = *number;
    Log::Info("gameobject name is:" + std::to_string(*number));
    if (!trigger.done) {
      Is_triggered = true;
      trigger.done = true;
    }
    return;
  }
  const int k = currentIndex;
  if (IndexOf(trigger) != k) return;  // only the next trigger is live; a stray contact is ignored
  // Passing trigger 0 makes currentIndex 1, switches collider 0 off and collider 1 on. After the
  // last trigger currentIndex equals the trigger count and none is live.
  currentIndex = k + 1;
  SetLive(k, false);
  SetLive(k + 1, true);
}

Transform* CheckpointContainer::Target() const {
  int index = -1;
  if (FreeDriving()) {
    // Without this flag the spawn number says nothing yet, as no trigger has been passed.
    if (!Is_triggered) return nullptr;
    // The number from the trigger's name is used directly as a list index, so in free driving a
    // trigger named with number 4 must be child 4.
    index = GameManager::instance->Spawn_trigger_num;
  } else {
    if (currentIndex == 0) return nullptr;
    // currentIndex names the trigger still ahead, so the last one passed is one lower: at 3 the
    // truck returns to trigger 2.
    index = currentIndex - 1;
  }
  if (index < 0 || index >= static_cast<int>(checkPoints.size()) || !checkPoints[index]) {
    Log::Error("CheckpointContainer: " + sceneObject()->name + " has no respawn trigger " + std::to_string(index));
    return nullptr;
  }
  return checkPoints[index]->transform();
}

void CheckpointContainer::Respawntruck() {
  Log::Info("funtion running");
  Log::Info("Index is: " + std::to_string(currentIndex));
  if (checkPoints.empty()) CollectTriggers();
  Transform* target = Target();
  SceneObject* truck = Truck();
  if (target && truck) {
    Rigidbody* body = truck->GetComponent<Rigidbody>();
    if (body) {
      // The body is taken out of the simulation while the transform is set, so that physics does
      // not drive it during the jump.
      body->Sleep();
      body->isKinematic = true;
    }
    truck->transform()->set_position(target->position());
    truck->transform()->set_rotation(target->rotation());
    // The trailer comes along on its hitch, and neither keeps the speed it had.
    TruckInteractionPoints* points = truck->GetComponent<TruckInteractionPoints>();
    if (SceneObject* trailer = points ? points->trailer.get() : nullptr) {
      // trailerPos is a local position, so the trailer is placed relative to its parent, with its
      // local angles zeroed to straighten it.
      trailer->transform()->set_localPosition(points->trailerPos);
      trailer->transform()->set_localAngles(glm::vec3(0.0f));
      StopBody(trailer);
    }
    if (body) body->isKinematic = false;
    // Speeds are cleared once the body is dynamic again, so the truck starts from rest at the
    // trigger.
    StopBody(truck);
    if (auto* controller = truck->GetComponent<VehicleController>()) controller->resetTime = 0;
    if (!FreeDriving()) Log::Info(" currentIndex Name " + std::to_string(currentIndex));
  }
  // Runs even when there was no target or no truck, so the respawn view does not stay open after a
  // request that moved nothing.
  CloseRespawnView();
}

void CheckpointContainer::Inspect(Inspector& in) {
  in.Field("NoOfChild", NoOfChild);
  in.Field("checkPoints", checkPoints);
  in.Field("Is_triggered", Is_triggered);
  in.Field("currentIndex", currentIndex);
  in.Field("truckController", truckController);
}

}  // namespace fh
