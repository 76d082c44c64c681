#include "platform/physics/detail/WheelVehicle.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/MeshRayGrid.h"
#include "platform/physics/detail/RayBox.h"
#include "platform/physics/detail/Records.h"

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
    auto* self = const_cast<WheelRayCallback*>(this);
    // Static meshes through their grid: the same answer as the tree walk that would follow.
    if (const ObjectTag* tag = TagOf(object);
        gMeshRayGridsUsed && tag && tag->kind == ObjectTag::Kind::Static && tag->collider->rayGrid)
      return !RayTestMesh(*object, *tag->collider->rayGrid, m_rayFromWorld, m_rayToWorld, *self);
    const btBoxShape* box = BoxOf(*object);
    if (!box) return true;
    btScalar fraction;
    btVector3 normal;
    if (RayTestBox(*object, *box, m_rayFromWorld, m_rayToWorld, fraction, normal) && fraction < m_closestHitFraction) {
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

constexpr float kMaxSuspensionForce = 1.0e6f;  // N per wheel: never the limit for a truck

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

void WheelVehicle::AddWheel(const btVector3& point, const WheelCollider& wheel) {
  btWheelInfo& info = addWheel(point, btVector3(0, -1, 0), btVector3(-1, 0, 0), wheel.suspensionDistance, wheel.radius,
                               DefaultTuning(), point.z() > 0);
  // Bullet leaves the suspension's results unset until the first update.
  info.m_wheelsSuspensionForce = 0;
  info.m_skidInfo = 1;
  info.m_clippedInvContactDotSuspension = 1;
  info.m_suspensionRelativeVelocity = 0;
  info.m_raycastInfo.m_suspensionLength = wheel.suspensionDistance;
  info.m_raycastInfo.m_contactNormalWS = btVector3(0, 1, 0);
  info.m_raycastInfo.m_contactPointWS = info.m_raycastInfo.m_hardPointWS;
  info.m_raycastInfo.m_groundObject = nullptr;
}

bool WheelVehicle::Apply(int index, const WheelCollider& wc, float chassisMass, float dt) {
  btWheelInfo& info = getWheelInfo(index);
  const float radius = std::max(wc.radius, 0.01f);
  const float travel = std::max(wc.suspensionDistance, 0.0f);
  info.m_wheelsRadius = radius;
  info.m_suspensionRestLength1 = travel;
  info.m_maxSuspensionTravelCm = travel * 100.0f;
  info.m_suspensionStiffness = wc.suspensionSpring.spring / chassisMass;
  info.m_wheelsDampingCompression = wc.suspensionSpring.damper / chassisMass;
  info.m_wheelsDampingRelaxation = wc.suspensionSpring.damper / chassisMass;
  info.m_frictionSlip = wc.friction;
  info.m_rollInfluence = wc.rollInfluence;
  info.m_maxSuspensionForce = kMaxSuspensionForce;
  info.m_steering = btRadians(wc.steerAngle);
  // Rolling resistance rides on Bullet's rolling friction (an impulse cap per step), and is
  // taken off the drive force while the motor pushes.
  const float resistance = std::max(wc.rollingResistance, 0.0f) * info.m_wheelsSuspensionForce;
  if (wc.brakeTorque > 0 || wc.motorTorque == 0) {
    info.m_engineForce = 0;
    info.m_brake = (std::max(wc.brakeTorque, 0.0f) / radius + resistance) * dt;
    return false;
  }
  const btRigidBody& body = *getRigidBody();
  const btMatrix3x3& basis = body.getWorldTransform().getBasis();
  const btVector3 heading = btMatrix3x3(btQuaternion(basis.getColumn(1), info.m_steering)) * basis.getColumn(2);
  const btVector3 rel = info.m_raycastInfo.m_hardPointWS - body.getCenterOfMassPosition();
  const float along = body.getVelocityInLocalPoint(rel).dot(heading);
  float force = wc.motorTorque / radius;
  if (std::abs(along) > 0.05f) force -= std::copysign(resistance, along);
  info.m_engineForce = force;
  info.m_brake = 0;
  return true;
}

void WheelVehicle::Update(btScalar step) {
  btRigidBody* chassis = getRigidBody();
  if (getNumWheels() == 0 || !chassis->isActive() || chassis->isStaticOrKinematicObject()) return;
  updateVehicle(step);
}

}  // namespace fh::detail
