/*
 * A thin static front for the physics world: queries and settings are forwarded to the shared
 * world state, which State fetches on each call. Here the trigger choice is resolved, old hit
 * results are cleared and the ignore flag is turned into the state's opposite sense.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/WorldState.h"

namespace fh {
namespace {

detail::WorldState& State() { return PhysicsWorld::Get().state(); }

// An explicit Ignore or Collide overrides the global switch, which is read at the time of the
// query.
bool HitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// Prefers the body's transform, so a hit on a child collider reports the moving object's root.
// Null when nothing was hit.
Transform* RaycastHit::transform() const {
  if (Rigidbody* rb = rigidbody()) return rb->transform();
  return collider ? collider->transform() : nullptr;
}

void Physics::Init() { PhysicsWorld::Get(); }

glm::vec3 Physics::gravity() { return State().gravity; }
void Physics::set_gravity(glm::vec3 g) { State().SetGravity(g); }

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return State().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), nullptr);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // Clears results from an earlier cast, so a miss does not leave an old collider behind.
  hit = RaycastHit{};
  return State().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), &hit);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The state stores whether layers collide, hence the negation here and in the getter.
  State().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return !State().LayersCollide(layerA, layerB); }

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }

}  // namespace fh
