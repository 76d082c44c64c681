/*
 * Tells Bullet's broadphase whether two overlapping objects may go on to contact tests. Each
 * object is reduced to a role through its tag, the role rules throw pairs out, and one bit of the
 * layer matrix settles the rest.
 */
#include "platform/physics/detail/PairFilter.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace fh::detail {
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const ObjectTag* t0 = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
  const ObjectTag* t1 = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
  if (!t0 || !t1) return false;
  if (t0->body && t0->body == t1->body) return false;
  enum Role { kStatic, kDynamic, kKinematic, kTrigger };
  auto role = [](const ObjectTag* t) {
    if (t->kind == ObjectTag::Kind::Static) return kStatic;
    // A trigger with no body counts as static, so it pairs neither with static colliders nor with
    // another such trigger.
    if (t->kind == ObjectTag::Kind::Trigger) return t->body ? kTrigger : kStatic;
    return t->body->body->isKinematicObject() ? kKinematic : kDynamic;
  };
  const Role r0 = role(t0), r1 = role(t1);
  const bool staticTrigger0 = t0->kind == ObjectTag::Kind::Trigger && !t0->body;
  const bool staticTrigger1 = t1->kind == ObjectTag::Kind::Trigger && !t1->body;
  if (r0 == kStatic && r1 == kStatic) return false;
  if (r0 == kKinematic || r1 == kKinematic) {
    const Role other = r0 == kKinematic ? r1 : r0;
    // Static triggers share the static role, so this flag is what still lets a kinematic body
    // reach them.
    const bool otherStaticTrigger = r0 == kKinematic ? staticTrigger1 : staticTrigger0;
    if (other == kKinematic || (other == kStatic && !otherStaticTrigger)) return false;
  }
  auto layerOf = [](const ObjectTag* t) {
    const SceneObject* go =
        t->kind == ObjectTag::Kind::Body ? t->body->rigidbody->sceneObject() : t->collider->collider->sceneObject();
    return std::clamp(go->layer, 0, 31);
  };
  // Layers 3 and 5 read bit 5 of entry 3 or bit 3 of entry 5, depending on the pair's order, so
  // the matrix must be symmetric.
  return (layers_[static_cast<size_t>(layerOf(t0))] >> layerOf(t1)) & 1u;
}

}  // namespace fh::detail
