/*
 * Runs a vehicle's wheels on Bullet's raycast vehicle, with a faster way to cast their rays. Apply
 * turns a wheel's settings into Bullet's terms, and Update then gathers the objects near the wheel
 * rays once and lets the vehicle cast against that batch. A ray the batch cannot settle goes
 * through the world's ray test instead, so the batch changes the cost and not the answer. The
 * gathered proxies are raw pointers, so no object may leave the world while a batch is open.
 */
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

// Collects the closest hit of one wheel ray. Boxes and static meshes with a grid are answered
// inside needsCollision, which writes the hit into this object and returns false; for the rest it
// returns true and Bullet tests the shape.
struct WheelRayCallback final : btCollisionWorld::ClosestRayResultCallback {
  WheelRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                   const std::vector<const btCollisionObject*>& ignored)
      : ClosestRayResultCallback(from, to), self_(self), ignored_(ignored) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The ray starts at the chassis, so its own body has to be left out, and an object without
    // contact response cannot carry a wheel.
    if (object == self_ || !object->hasContactResponse()) return false;
    if (std::find(ignored_.begin(), ignored_.end(), object) != ignored_.end()) return false;
    auto* self = const_cast<WheelRayCallback*>(this);
    // Static meshes through their grid: the same answer as the tree walk that would follow.
    if (const ObjectTag* tag = TagOf(object);
        gQueryShortcutsUsed && tag && tag->kind == ObjectTag::Kind::Static && tag->collider->rayGrid)
      return !RayTestMesh(*object, *tag->collider->rayGrid, m_rayFromWorld, m_rayToWorld, *self);
    const btBoxShape* box = BoxOf(*object);
    if (!box) return true;
    btScalar fraction;
    btVector3 normal;
    // The strict comparison keeps the first of two equal hits; CastThroughBatch relies on this
    // when it raises the limit slightly to notice ties.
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
constexpr float kBatchMargin = 0.5f;           // m around the wheel rays of one update

btRaycastVehicle::btVehicleTuning DefaultTuning() { return btRaycastVehicle::btVehicleTuning(); }

// A null return tells the vehicle that the wheel has no ground under it, and result is then left
// untouched.
void* Report(const WheelRayCallback& callback, btVehicleRaycaster::btVehicleRaycasterResult& result) {
  if (!callback.hasHit()) return nullptr;
  result.m_hitPointInWorld = callback.m_hitPointWorld;
  result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
  result.m_distFraction = callback.m_closestHitFraction;
  return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

// Touching counts as overlap, which matters because the box around an upright ray has no thickness
// in x and z.
bool Overlaps(const btVector3& loA, const btVector3& hiA, const btVector3& loB, const btVector3& hiB) {
  return loA.x() <= hiB.x() && hiA.x() >= loB.x() && loA.y() <= hiB.y() && hiA.y() >= loB.y() && loA.z() <= hiB.z() &&
         hiA.z() >= loB.z();
}

bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo, const btVector3& outerHi) {
  return lo.x() >= outerLo.x() && lo.y() >= outerLo.y() && lo.z() >= outerLo.z() && hi.x() <= outerHi.x() &&
         hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
}

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  if (batched_) return CastThroughBatch(from, to, result);
  return CastThroughWorld(from, to, result);
}

void* WheelRaycaster::CastThroughWorld(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  WheelRayCallback callback(from, to, self_, ignored);
  world_->rayTest(from, to, callback);
  return Report(callback, result);
}

// Gathers the proxies whose boxes overlap lo..hi and sends castRay to them from here on. The box
// is kept so that a ray reaching outside it can be recognised, since the batch may lack objects
// that ray would meet.
void WheelRaycaster::BeginBatch(const btVector3& lo, const btVector3& hi) {
  struct Collect final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      found->push_back(const_cast<btBroadphaseProxy*>(proxy));
      return true;
    }
    std::vector<btBroadphaseProxy*>* found;
  } collect;
  batch_.clear();
  collect.found = &batch_;
  world_->getBroadphase()->aabbTest(lo, hi, collect);
  batchLo_ = lo;
  batchHi_ = hi;
  batched_ = true;
}

void* WheelRaycaster::CastThroughBatch(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  // The world's ray test offers the objects in its tree's order and keeps the first closest
  // hit. Here each object's own closest hit is found apart (what the world's test finds for
  // it does not depend on what came before), so the answer is the same whenever one object
  // alone is closest; when two tie, the order decides, and the world's test answers.
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  // Outside the gathered box the batch may be incomplete, so the world answers.
  if (!Inside(lo, hi, batchLo_, batchHi_)) return CastThroughWorld(from, to, result);
  WheelRayCallback best(from, to, self_, ignored);
  const btTransform fromTrans(btMatrix3x3::getIdentity(), from), toTrans(btMatrix3x3::getIdentity(), to);
  for (btBroadphaseProxy* proxy : batch_) {
    if (!Overlaps(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
    // A fresh probe per object keeps one object's hit apart from another's. With the best at 0.5
    // its limit becomes the next float above 0.5, so a hit at exactly 0.5 still passes the strict
    // comparison.
    WheelRayCallback probe(from, to, self_, ignored);
    // Hits level with the best so far count too: they are the ties.
    if (best.hasHit()) probe.m_closestHitFraction = std::nextafter(best.m_closestHitFraction, btScalar(2));
    // When needsCollision returns false, the object was either refused or already answered, with
    // its hit in probe.
    if (probe.needsCollision(proxy)) {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      btCollisionWorld::rayTestSingle(fromTrans, toTrans, const_cast<btCollisionObject*>(object),
                                      object->getCollisionShape(), object->getWorldTransform(), probe);
    }
    if (!probe.hasHit()) continue;
    if (best.hasHit() && probe.m_closestHitFraction == best.m_closestHitFraction)
      return CastThroughWorld(from, to, result);
    // Ties have left by now and the probe's limit shut out anything farther, so this hit is
    // strictly nearer.
    best.m_closestHitFraction = probe.m_closestHitFraction;
    best.m_collisionObject = probe.m_collisionObject;
    best.m_hitNormalWorld = probe.m_hitNormalWorld;
    best.m_hitPointWorld = probe.m_hitPointWorld;
  }
  return Report(best, result);
}

// The base class receives the address of raycaster before that member is constructed; this works
// because btRaycastVehicle's constructor merely stores the pointer.
WheelVehicle::WheelVehicle(btDynamicsWorld* world, btRigidBody* chassis)
    : btRaycastVehicle(DefaultTuning(), chassis, &raycaster), raycaster(world, chassis) {
  setCoordinateSystem(0, 1, 2);  // +X right, +Y up, +Z forward
}

// The suspension points down and the axle along -X in chassis space, and a wheel ahead of the
// origin (z above 0) is marked as a front wheel. info refers into the vehicle's wheel array, so it
// must not be kept across another addWheel.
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
  // addWheel has already worked out the hard point in world space, so the contact starts from a
  // real position.
  info.m_raycastInfo.m_contactPointWS = info.m_raycastInfo.m_hardPointWS;
  info.m_raycastInfo.m_groundObject = nullptr;
}

// Copies the wheel's current settings into Bullet and returns true when the motor drives the
// wheel, false when it brakes or coasts. index must be a wheel already added, and chassisMass must
// be above zero.
bool WheelVehicle::Apply(int index, const WheelCollider& wc, float chassisMass, float dt) {
  btWheelInfo& info = getWheelInfo(index);
  // The radius divides the torques below, so it is kept above zero.
  const float radius = std::max(wc.radius, 0.01f);
  const float travel = std::max(wc.suspensionDistance, 0.0f);
  info.m_wheelsRadius = radius;
  info.m_suspensionRestLength1 = travel;
  info.m_maxSuspensionTravelCm = travel * 100.0f;
  // Bullet multiplies the suspension force by the chassis mass, so it is divided out here. A
  // spring of 30000 on 1500 kg gives 20; compressed by 0.1 that is 2, and Bullet makes it 3000
  // again.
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
  // Braking wins over the motor: Bullet ignores m_brake on a wheel whose engine force is not zero,
  // so the force must be cleared.
  if (wc.brakeTorque > 0 || wc.motorTorque == 0) {
    info.m_engineForce = 0;
    // Torque over radius is a force, and times dt an impulse: 300 / 0.5 = 600, over 0.02 s that is
    // 12.
    info.m_brake = (std::max(wc.brakeTorque, 0.0f) / radius + resistance) * dt;
    return false;
  }
  const btRigidBody& body = *getRigidBody();
  const btMatrix3x3& basis = body.getWorldTransform().getBasis();
  // The chassis's forward axis turned about its up axis by the steering angle, so resistance
  // follows the way the wheel points.
  const btVector3 heading = btMatrix3x3(btQuaternion(basis.getColumn(1), info.m_steering)) * basis.getColumn(2);
  const btVector3 rel = info.m_raycastInfo.m_hardPointWS - body.getCenterOfMassPosition();
  // The velocity at the hard point includes the chassis's spin, so wheels on either side can
  // differ in a turn.
  const float along = body.getVelocityInLocalPoint(rel).dot(heading);
  float force = wc.motorTorque / radius;
  // Resistance opposes the motion, not the motor: a force of 800 with resistance 100 becomes 700
  // rolling forward and 900 rolling backward. Near standstill the sign would flicker, so it is
  // left out.
  if (std::abs(along) > 0.05f) force -= std::copysign(resistance, along);
  info.m_engineForce = force;
  info.m_brake = 0;
  return true;
}

// Advances the vehicle by one step. A sleeping, static or kinematic chassis is skipped, so its
// wheels keep their last results.
void WheelVehicle::Update(btScalar step) {
  btRigidBody* chassis = getRigidBody();
  if (getNumWheels() == 0 || !chassis->isActive() || chassis->isStaticOrKinematicObject()) return;
  if (!gQueryShortcutsUsed) return updateVehicle(step);
  // Where this update's wheel rays will run (the vehicle casts them from the same pose).
  const btTransform& pose = getChassisWorldTransform();
  // The bounds start inside out, so the first point sets both corners.
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (int i = 0; i < getNumWheels(); ++i) {
    const btWheelInfo& w = m_wheelInfo[i];
    const btVector3 from = pose * w.m_chassisConnectionPointCS;
    // Bullet casts over the rest length plus the radius, and the box must cover that same reach.
    const btVector3 to =
        from + pose.getBasis() * w.m_wheelDirectionCS * (w.getSuspensionRestLength() + w.m_wheelsRadius);
    lo.setMin(from), lo.setMin(to), hi.setMax(from), hi.setMax(to);
  }
  // The margin absorbs small differences between these rays and the vehicle's own; a ray that
  // still leaves the box costs a world test but gets the same answer.
  const btVector3 margin(kBatchMargin, kBatchMargin, kBatchMargin);
  raycaster.BeginBatch(lo - margin, hi + margin);
  updateVehicle(step);
  raycaster.EndBatch();
}

}  // namespace fh::detail
