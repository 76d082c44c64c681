#include "truck/TriggerDetaction.h"

#include "level/GameManager.h"
#include "platform/physics/Collider.h"

namespace fh {

void TriggerDetaction::OnTriggerEnter(Collider& other) {
  if (other.sceneObject()->tag != kTankerTag || !GameManager::instance) return;
  GameManager::instance->collision = true;
}

}  // namespace fh
