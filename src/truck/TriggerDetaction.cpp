#include "truck/TriggerDetaction.h"

#include "level/GameManager.h"
#include "platform/physics/Collider.h"
#include "truck/TruckTankerPickup.h"

namespace fh {

void TriggerDetaction::OnTriggerEnter(Collider& other) {
  if (other.sceneObject()->tag != kTankerTag || !GameManager::instance) return;
  // The pickup happens once: a truck standing on the mark afterwards touches nothing off.
  const TruckTankerPickup* pickup = sceneObject()->GetComponentInParent<TruckTankerPickup>();
  if (pickup && pickup->pickupOver()) return;
  GameManager::instance->collision = true;
}

}  // namespace fh
