/*
 * Narrow access to the vehicle controller and chase camera, so callers need only scene objects and
 * not the vehicle headers. Setters do nothing when the component is missing, and getters return an
 * empty optional.
 */
#include "level/VehicleLinks.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace fh::level {
namespace {

// Looks on the truck object itself, while the camera lookup below also searches children.
VehicleController* Controller(SceneObject* truck) { return truck ? truck->GetComponent<VehicleController>() : nullptr; }

CarCamera* ChaseCamera(SceneObject* camera) { return camera ? camera->GetComponentInChildren<CarCamera>(true) : nullptr; }

}  // namespace

void SetTopSpeed(SceneObject* truck, float kmh) {
  if (VehicleController* controller = Controller(truck)) controller->maxspeed = kmh;
}

std::optional<float> TopSpeed(SceneObject* truck) {
  const VehicleController* controller = Controller(truck);
  // An empty result keeps a missing controller distinct from a top speed of 0.
  if (!controller) return std::nullopt;
  return controller->maxspeed;
}

void SetEngineSound(SceneObject* truck, AudioSource* source) {
  if (VehicleController* controller = Controller(truck)) controller->engineSound = source;
}

void FollowTruck(SceneObject* camera, SceneObject* truck) {
  // A null truck leaves the camera on its previous target instead of clearing it.
  if (CarCamera* chase = ChaseCamera(camera); chase && truck) chase->playerCar = truck->transform();
}

void SetChaseView(SceneObject* camera, float height, float distance) {
  if (CarCamera* chase = ChaseCamera(camera)) {
    chase->height = height;
    chase->distance = distance;
  }
}

std::optional<ChaseView> GetChaseView(SceneObject* camera) {
  const CarCamera* chase = ChaseCamera(camera);
  if (!chase) return std::nullopt;
  // Returns a copy, so a caller can keep it and restore the view later through SetChaseView.
  return ChaseView{chase->height, chase->distance};
}

}  // namespace fh::level
