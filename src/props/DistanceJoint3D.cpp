/*
 * Holds one body at a set distance from another by correcting its position and velocity each
 * physics step; a second component slows a body by a fixed share per step. Only the component's
 * own body is moved, never the connected one.
 */
#include "props/DistanceJoint3D.h"

#include <limits>

#include <glm/geometric.hpp>

#include "platform/core/Inspector.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace fh {
namespace {

constexpr float kSmallestLength = 0.00001f;  // metres: below it the link has no direction

}  // namespace

void DistanceJoint3D::OnCreate() { Rigidbody = GetComponent<fh::Rigidbody>(); }

void DistanceJoint3D::OnStart() {
  if (DetermineDistanceOnStart && ConnectedRigidbody && Rigidbody)
    Distance = glm::distance(Rigidbody->position(), ConnectedRigidbody->position());
}

void DistanceJoint3D::OnPhysicsStep() {
  if (!Rigidbody || !ConnectedRigidbody) return;
  const glm::vec3 c = Rigidbody->position() - ConnectedRigidbody->position();
  const float d = glm::length(c);
  // Moves along the link by the error: with Distance 5 and d 4, the body goes 1 m further away.
  if (d > kSmallestLength) Rigidbody->set_position(Rigidbody->position() + (Distance - d) * c / d);
  glm::vec3 v = c + (Rigidbody->velocity() + Physics::gravity() * Spring);
  const float cc = glm::dot(c, c);
  // Removes the part of v along the link, including the whole of c added above, so only sideways
  // motion remains. The guard avoids dividing by a vanishing length.
  if (cc >= std::numeric_limits<float>::min()) v -= c * (glm::dot(v, c) / cc);
  // A Damper of 0 leaves v unchanged; larger values shrink it without reversing it.
  Rigidbody->set_velocity(v / (1.0f + Damper * Time::physicsStep));
}

void DistanceJoint3D::Inspect(Inspector& in) {
  in.Field("ConnectedRigidbody", ConnectedRigidbody);
  in.Field("DetermineDistanceOnStart", DetermineDistanceOnStart);
  in.Field("Distance", Distance);
  in.Field("Spring", Spring);
  in.Field("Damper", Damper);
}

void FrictionJoint3D::OnCreate() { Rigidbody = GetComponent<fh::Rigidbody>(); }

void FrictionJoint3D::OnPhysicsStep() {
  if (!Rigidbody) return;
  // Friction 0.1 keeps 90% per step, so 81% after two; 1 stops the body at once.
  const float keep = 1.0f - Friction;
  Rigidbody->set_velocity(Rigidbody->velocity() * keep);
  Rigidbody->set_angularVelocity(Rigidbody->angularVelocity() * keep);
}

void FrictionJoint3D::Inspect(Inspector& in) { in.Field("Friction", Friction); }

}  // namespace fh
