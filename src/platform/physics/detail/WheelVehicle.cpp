#include "platform/physics/detail/WheelVehicle.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/detail/RayBox.h"

namespace fh::detail {
namespace {

struct WheelRayCallback final : btCollisionWorld::ClosestRayResultCallback {
  WheelRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                   const std::vector<const btCollisionObject*>& ignored)
      : ClosestRayResultCallback(from, to), self_(self), ignored_(ignored) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == self_ || !object->hasContactResponse()) return false;
    if (std::find(ignored_.begin(), ignored_.end(), object) != ignored_.end()) return false;
    const btBoxShape* box = BoxOf(*object);
    if (!box) return true;
    btScalar fraction;
    btVector3 normal;
    if (RayTestBox(*object, *box, m_rayFromWorld, m_rayToWorld, fraction, normal) && fraction < m_closestHitFraction) {
      auto* self = const_cast<WheelRayCallback*>(this);
      self->m_closestHitFraction = fraction;
      self->m_collisionObject = object;
      self->m_hitNormalWorld = normal;
      self->m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, fraction);
    }
    return false;  // answered exactly here
  }

  const btCollisionObject* self_;
  const std::vector<const btCollisionObject*>& ignored_;
};

btRaycastVehicle::btVehicleTuning DefaultTuning() { return btRaycastVehicle::btVehicleTuning(); }

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  WheelRayCallback callback(from, to, self_, ignored);
  world_->rayTest(from, to, callback);
  if (!callback.hasHit()) return nullptr;
  result.m_hitPointInWorld = callback.m_hitPointWorld;
  result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
  result.m_distFraction = callback.m_closestHitFraction;
  return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

WheelVehicle::WheelVehicle(btDynamicsWorld* world, btRigidBody* chassis)
    : btRaycastVehicle(DefaultTuning(), chassis, &raycaster), raycaster(world, chassis) {
  setCoordinateSystem(0, 1, 2);  // +X right, +Y up, +Z forward
}

void WheelVehicle::Update(btScalar step) {
  btRigidBody* chassis = getRigidBody();
  if (getNumWheels() == 0 || !chassis->isActive() || chassis->isStaticOrKinematicObject()) return;
  updateVehicle(step);
}

}  // namespace fh::detail
