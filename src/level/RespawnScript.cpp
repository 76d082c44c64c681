/*
 * Forwards trigger entries to the enclosing CheckpointContainer, passing itself along so the
 * container knows which trigger was touched.
 */
#include "level/RespawnScript.h"

#include "level/CheckpointContainer.h"
#include "platform/core/Inspector.h"

namespace fh {

void RespawnScript::OnStart() { Container(); }

CheckpointContainer* RespawnScript::Container() {
  // Looked up on demand and cached, so a trigger entry does not depend on OnStart having run
  // first.
  if (!CheckpointCintainer) CheckpointCintainer = sceneObject()->GetComponentInParent<CheckpointContainer>();
  return CheckpointCintainer.get();
}

void RespawnScript::OnTriggerEnter(Collider& other) {
  if (CheckpointContainer* container = Container()) container->Passed(*this, other);
}

void RespawnScript::Inspect(Inspector& in) {
  in.Field("done", done);
  in.Field("CheckpointCintainer", CheckpointCintainer);
}

}  // namespace fh
