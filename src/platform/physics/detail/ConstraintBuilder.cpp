#include "platform/physics/detail/ConstraintBuilder.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Convert.h"

namespace fh::detail {
namespace {

// The joint frame: X along the body's up (yaw: the 6-dof joint's first Euler axis, the one
// that may turn freely), Y forward (roll), Z right (pitch).
const btMatrix3x3 kJointBasis(0, 0, 1,  //
                              1, 0, 0,  //
                              0, 1, 0);

// Where the joint point lies on each side, in world space.
glm::vec3 TargetPoint(Joint& joint, const Transform* ta, const Transform* tb) {
  const glm::vec3 anchorWorld = ta->TransformPoint(joint.anchor);
  if (tb) {
    if (joint.autoConfigureConnectedAnchor) joint.connectedAnchor = tb->InverseTransformPoint(anchorWorld);
    return tb->TransformPoint(joint.connectedAnchor);
  }
  if (joint.autoConfigureConnectedAnchor) joint.connectedAnchor = anchorWorld;
  return joint.connectedAnchor;
}

std::unique_ptr<btTypedConstraint> Make6Dof(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                            const btTransform& frameB, const JointLimits& limits) {
  auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
  c->setLinearLowerLimit(btVector3(0, 0, 0));
  c->setLinearUpperLimit(btVector3(0, 0, 0));
  const bool yawFree = limits.yawLimit >= 180.0f;
  const float yaw = glm::radians(std::max(limits.yawLimit, 0.0f));
  const float roll = glm::radians(std::clamp(limits.rollLimit, 0.0f, 89.0f));  // the middle axis stays below 90°
  const float pitch = glm::radians(std::max(limits.pitchLimit, 0.0f));
  // A lower limit above the upper one leaves the axis free.
  c->setAngularLowerLimit(btVector3(yawFree ? 1.0f : -yaw, -roll, -pitch));
  c->setAngularUpperLimit(btVector3(yawFree ? -1.0f : yaw, roll, pitch));
  return c;
}

}  // namespace

std::unique_ptr<btTypedConstraint> MakeConstraint(Joint& joint, const BodyRec& a, const BodyRec* b) {
  const Transform* ta = a.rigidbody->transform();
  const Transform* tb = b ? b->rigidbody->transform() : nullptr;
  const glm::vec3 anchorWorld = ta->TransformPoint(joint.anchor);
  const glm::vec3 targetWorld = TargetPoint(joint, ta, tb);
  const glm::quat qa = ta->rotation();
  const btTransform frameA(kJointBasis, Bt(glm::inverse(qa) * (anchorWorld - ta->position()) - a.com));
  btTransform frameB;
  if (tb) {
    const glm::quat qb = tb->rotation();
    frameB = btTransform(btMatrix3x3(Bt(glm::inverse(qb) * qa)) * kJointBasis,
                         Bt(glm::inverse(qb) * (targetWorld - tb->position()) - b->com));
  } else {
    frameB = btTransform(btMatrix3x3(Bt(qa)) * kJointBasis, Bt(targetWorld));
  }
  btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
  const JointLimits limits = joint.Limits();
  if (limits.locked) return std::make_unique<btFixedConstraint>(*a.body, bodyB, frameA, frameB);
  return Make6Dof(*a.body, bodyB, frameA, frameB, limits);
}

}  // namespace fh::detail
