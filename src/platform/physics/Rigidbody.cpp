/*
 * Gives game code access to one simulated body through rec_, the record that links the component
 * to its Bullet body. Velocities go straight to Bullet while the body is in the world and to
 * pending fields otherwise; forces and torques outside it are dropped. Pose calls go through the
 * transform instead. Changes to the centre of mass only mark the record dirty, leaving the body
 * itself untouched here.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Inspector.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/WorldState.h"

namespace fh {

using detail::Bt;
using detail::Glm;
void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().Remove(this); }

glm::vec3 Rigidbody::velocity() const {
  return rec_ && rec_->inWorld ? Glm(rec_->body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::set_velocity(glm::vec3 v) {
  if (!rec_ || !rec_->inWorld) {
    pendingVelocity_ = v;
    return;
  }
  rec_->body->setLinearVelocity(Bt(v));
  // Bullet does not wake a body when its velocity is set, so this does. A zero velocity is left
  // out, so writing zero repeatedly does not keep a resting body awake.
  if (v != glm::vec3(0.0f)) rec_->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
  return rec_ && rec_->inWorld ? Glm(rec_->body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::set_angularVelocity(glm::vec3 w) {
  if (!rec_ || !rec_->inWorld) {
    pendingAngularVelocity_ = w;
    return;
  }
  rec_->body->setAngularVelocity(Bt(w));
  if (w != glm::vec3(0.0f)) rec_->body->activate(true);
}

glm::vec3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::set_position(glm::vec3 p) { transform()->set_position(p); }
glm::quat Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::set_rotation(glm::quat q) { transform()->set_rotation(q); }

// A manual centre wins, then the one held in the record; with neither, the object's origin is
// returned.
glm::vec3 Rigidbody::centerOfMass() const {
  if (manualCenterOfMass_) return *manualCenterOfMass_;
  return rec_ ? rec_->com : glm::vec3(0.0f);
}

void Rigidbody::set_centerOfMass(glm::vec3 local) {
  manualCenterOfMass_ = local;
  if (rec_) rec_->shapeDirty = true;
}

void Rigidbody::ResetCenterOfMass() {
  manualCenterOfMass_.reset();
  if (rec_) rec_->shapeDirty = true;
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
  return transform()->position() + transform()->rotation() * centerOfMass();
}

void Rigidbody::Sleep() {
  // Cleared before the early return, so Sleep() also cancels a velocity set while the body is
  // outside the world.
  pendingVelocity_ = pendingAngularVelocity_ = glm::vec3(0.0f);
  if (!rec_ || !rec_->inWorld) return;
  btRigidBody& body = *rec_->body;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  // Forces already gathered for the next step would otherwise still be applied to the body once
  // awake.
  body.clearForces();
  if (!rec_->kinematic) body.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (rec_ && rec_->inWorld && !rec_->kinematic) rec_->body->activate(true);
}

bool Rigidbody::IsSleeping() const { return rec_ && rec_->inWorld && !rec_->body->isActive(); }

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) { AddForceAtPosition(force, worldCenterOfMass(), mode); }

void Rigidbody::AddRelativeForce(glm::vec3 localForce, ForceMode mode) {
  AddForce(transform()->rotation() * localForce, mode);
}

// The other two force calls end here, so this one check makes them all do nothing for a kinematic
// body or one outside the world.
void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
  if (!rec_ || !rec_->inWorld || rec_->kinematic) return;
  btRigidBody& body = *rec_->body;
  // Bullet wants the offset from the centre of mass in world axes, not a world point.
  const btVector3 rel = Bt(worldPoint) - body.getCenterOfMassPosition();
  const float m = rec_->mass > 0 ? rec_->mass : mass;
  switch (mode) {
    case ForceMode::Force:
      body.applyForce(Bt(force), rel);
      break;
    case ForceMode::Acceleration:
      body.applyForce(Bt(force * m), rel);
      break;
    case ForceMode::Impulse:
      body.applyImpulse(Bt(force), rel);
      break;
    case ForceMode::VelocityChange:
      // Multiplying by mass cancels Bullet's division by it: a change of 2 m/s on 1000 kg becomes
      // an impulse of 2000 N·s, which gives 2 m/s again.
      body.applyImpulse(Bt(force * m), rel);
      break;
  }
  if (force != glm::vec3(0.0f)) body.activate(true);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (!rec_ || !rec_->inWorld || rec_->kinematic) return;
  btRigidBody& body = *rec_->body;
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(Bt(torque));
      break;
    case ForceMode::Impulse:
      body.applyTorqueImpulse(Bt(torque));
      break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // Mass ignored: scale by the inertia so the angular change is what was asked.
      const btVector3 inv = body.getInvInertiaDiagLocal();
      const btMatrix3x3& basis = body.getWorldTransform().getBasis();
      btVector3 local = basis.transpose() * Bt(torque);
      // The inertia is diagonal only in body axes, hence the turn into them and back. With an
      // inverse inertia of 0.5, a wanted change of 3 rad/s becomes 6, and Bullet's own
      // multiplication by 0.5 restores 3. An axis with zero inverse inertia cannot turn and gets
      // 0, which also avoids dividing by zero.
      for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
      const btVector3 t = basis * local;
      if (mode == ForceMode::Acceleration)
        body.applyTorque(t);
      else
        body.applyTorqueImpulse(t);
      break;
    }
  }
  if (torque != glm::vec3(0.0f)) body.activate(true);
}

glm::vec3 Rigidbody::GetPointVelocity(glm::vec3 worldPoint) const {
  // Outside the world the pending spin is not counted, so every point gets the same velocity.
  if (!rec_ || !rec_->inWorld) return pendingVelocity_;
  const btRigidBody& body = *rec_->body;
  return Glm(body.getVelocityInLocalPoint(Bt(worldPoint) - body.getCenterOfMassPosition()));
}

void Rigidbody::Inspect(Inspector& in) {
  in.Field("mass", mass);
  in.Field("drag", drag);
  in.Field("angularDrag", angularDrag);
  in.Field("useGravity", useGravity);
  in.Field("isKinematic", isKinematic);
  in.Field("constraints", constraints);
  in.Field("maxAngularVelocity", maxAngularVelocity);
  in.Property(
      "velocity", [this] { return velocity(); }, [this](glm::vec3 v) { set_velocity(v); });
  in.Property(
      "angularVelocity", [this] { return angularVelocity(); }, [this](glm::vec3 w) { set_angularVelocity(w); });
  in.Property(
      "centerOfMass", [this] { return centerOfMass(); }, [this](glm::vec3 c) { set_centerOfMass(c); });
  in.ReadOnly("isSleeping", IsSleeping());
}

}  // namespace fh
