/*
 * Finds the nearest accepted collider along one ray. needsCollision settles boxes and meshes with
 * a grid on the spot and returns false for them; other shapes go on to Bullet, which reports back
 * through addSingleResult. Both paths lower the same m_closestHitFraction, so a later candidate
 * has to beat the hit already held.
 */
#include "platform/physics/detail/QueryRayCallback.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/detail/RayBox.h"

namespace fh::detail {
QueryRayCallback::QueryRayCallback(const btVector3& rayFrom, const btVector3& rayTo, int mask, bool triggers)
    : from(rayFrom), to(rayTo), layerMask(mask), hitTriggers(triggers) {
  m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool QueryRayCallback::Accepts(const ColliderRec* c) const {
  if (!c) return false;
  if (c->isTrigger && !hitTriggers) return false;
  const int layer = c->collider->sceneObject()->layer;
  // The range check comes before the shift, so a layer outside 0..31 matches no mask.
  return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1);
}

bool QueryRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const ObjectTag* t = TagOf(object);
  if (!t) return false;
  // The layer and trigger filter waits until addSingleResult knows which child of the body was
  // hit.
  if (t->kind == ObjectTag::Kind::Body) return !t->body->solids.empty();
  if (!Accepts(t->collider)) return false;
  auto* self = const_cast<QueryRayCallback*>(this);
  // RayTestMesh returns false when the grid cannot answer, and the negation then sends the object
  // to Bullet's own test.
  if (const MeshRayGrid* grid = t->collider->rayGrid.get(); grid && gQueryShortcutsUsed)
    return !RayTestMesh(*object, *grid, from, to, *self);
  const btBoxShape* box = BoxOf(*object);
  if (!box) return true;
  btScalar fraction;
  btVector3 n;
  if (RayTestBox(*object, *box, from, to, fraction, n) && fraction < m_closestHitFraction) {
    self->m_closestHitFraction = fraction;
    self->m_collisionObject = object;
    self->hit = t->collider;
    self->normal = n;
  }
  return false;  // answered exactly here
}

btScalar QueryRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  const ObjectTag* t = TagOf(r.m_collisionObject);
  ColliderRec* c = t->collider;
  if (t->kind == ObjectTag::Kind::Body) {
    // A compound child reports its index as the triangle index.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    const auto& solids = t->body->solids;
    // An index outside solids gives null, which Accepts turns down.
    c = child >= 0 && child < static_cast<int>(solids.size()) ? solids[static_cast<size_t>(child)] : nullptr;
  }
  // Handing back the unchanged fraction keeps a refused child from hiding an accepted one behind
  // it.
  if (!Accepts(c)) return m_closestHitFraction;
  m_closestHitFraction = r.m_hitFraction;
  m_collisionObject = r.m_collisionObject;
  hit = c;
  normal = normalInWorldSpace ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  return r.m_hitFraction;
}

}  // namespace fh::detail
