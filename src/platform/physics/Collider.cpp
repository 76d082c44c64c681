/*
 * Enters the collider into the physics world when enabled and takes it out when disabled, and
 * finds the body it moves with.
 */
#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Records.h"

namespace fh {

// Searches from the collider's own object up through its parents. A disabled or inactive body is
// passed over, so one higher up can take its place.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = transform(); t; t = t->parent())
    if (Rigidbody* rb = t->sceneObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

uint64_t Collider::physicsId() const { return rec_ ? rec_->id : 0; }

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }
void Collider::OnDisable() { PhysicsWorld::Get().Remove(this); }

void Collider::Inspect(Inspector& in) {
  in.Field("isTrigger", isTrigger);
  in.Field("center", center);
  in.Field("friction", friction);
  in.Field("bounciness", bounciness);
}

}  // namespace fh
