/*
 * Reads a wheel's state back from the raycast vehicle its body owns: contact, turning speed, drawn
 * pose and ground hit. Each query looks up Bullet's wheel info afresh through InfoOf and falls
 * back to a resting answer when there is none, so callers may ask before the wheel joins a
 * vehicle.
 */
#include "platform/physics/WheelCollider.h"

#include <cmath>

#include "platform/core/Inspector.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/WheelVehicle.h"
#include "platform/physics/detail/WorldState.h"

namespace fh {

using detail::Glm;

namespace {

// Returns null unless the record, its owner, the vehicle and the wheel index all exist. The
// pointer leads into the vehicle's own wheel array, so use it at once and do not keep it.
const btWheelInfo* InfoOf(const detail::WheelRec* rec) {
  if (!rec || !rec->owner || !rec->owner->vehicle || rec->index < 0) return nullptr;
  if (rec->index >= rec->owner->vehicle->getNumWheels()) return nullptr;
  return &rec->owner->vehicle->getWheelInfo(rec->index);
}

}  // namespace

void JointSpring::Inspect(Inspector& in) {
  in.Field("spring", spring);
  in.Field("damper", damper);
}

void WheelCollider::OnEnable() { PhysicsWorld::Get().Add(this); }
void WheelCollider::OnDisable() { PhysicsWorld::Get().Remove(this); }

bool WheelCollider::isGrounded() const {
  const btWheelInfo* info = InfoOf(rec_);
  return info && info->m_raycastInfo.m_isInContact;
}

float WheelCollider::rpm() const {
  const btWheelInfo* info = InfoOf(rec_);
  if (!info || Time::physicsStep <= 0) return 0;
  constexpr float kTwoPi = 6.2831853f;
  // Radians turned in one step become turns per minute: 0.2 rad in 0.02 s is 10 rad/s, about 95.5
  // rpm.
  return info->m_deltaRotation / Time::physicsStep * 60.0f / kTwoPi;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
  const Transform* t = transform();
  const glm::quat base = t->rotation();
  const glm::vec3 hardPoint = t->TransformPoint(center);
  const glm::vec3 down = base * glm::vec3(0, -1, 0);
  const btWheelInfo* info = InfoOf(rec_);
  // Without wheel info the wheel hangs at full extension.
  const float travel = info ? info->m_raycastInfo.m_suspensionLength : suspensionDistance;
  const float spin = info ? info->m_rotation : 0.0f;
  position = hardPoint + down * travel;
  // Applied right to left: roll about the axle, then steer, then the object's rotation, so the
  // axle turns with the steering. The wrap to one turn keeps the angle small after a long drive.
  rotation = base * glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0)) *
             glm::angleAxis(std::fmod(spin, 6.2831853f), glm::vec3(1, 0, 0));
}

// On false, hit is left as the caller passed it.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  const btWheelInfo* info = InfoOf(rec_);
  if (!info || !info->m_raycastInfo.m_isInContact) return false;
  hit.point = Glm(info->m_raycastInfo.m_contactPointWS);
  hit.normal = Glm(info->m_raycastInfo.m_contactNormalWS);
  hit.force = std::min(info->m_wheelsSuspensionForce, info->m_maxSuspensionForce);
  hit.collider = nullptr;
  return true;
}

void WheelCollider::Inspect(Inspector& in) {
  in.Field("center", center);
  in.Field("radius", radius);
  in.Field("suspensionDistance", suspensionDistance);
  in.Field("suspensionSpring", suspensionSpring);
  in.Field("friction", friction);
  in.Field("rollingResistance", rollingResistance);
  in.Field("rollInfluence", rollInfluence);
  in.Field("motorTorque", motorTorque);
  in.Field("brakeTorque", brakeTorque);
  in.Field("steerAngle", steerAngle);
  in.ReadOnly("isGrounded", isGrounded());
  in.ReadOnly("rpm", rpm());
}

}  // namespace fh
