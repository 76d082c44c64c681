/*
 * Looks up the player's vehicle by tag in one component and raises a flag when that tag enters a
 * trigger in the other.
 */
#include "props/OpenGateScript.h"

#include "platform/core/Inspector.h"
#include "platform/physics/Collider.h"
#include "props/PropTags.h"

namespace fh {

void OpenGateScript::OnStart() { Player = SceneObject::FindTagged(props::kPlayerTag); }

void OpenGateScript::Inspect(Inspector& in) { in.Field("Player", Player); }

// The flag is static, so one instance starting clears it for all.
void Disappear_Car::OnStart() { fuelbol = false; }

void Disappear_Car::OnTriggerEnter(Collider& other) {
  Log::Info("IN Col");
  if (!other.sceneObject()->CompareTag(props::kPlayerTag)) return;
  fuelbol = true;
  Log::Info(std::string("fuelbol") + (fuelbol ? "True" : "False"));
}

}  // namespace fh
