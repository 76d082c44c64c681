/*
 * Owns the single physics world, which Get() builds on first use and registers as an engine system
 * and in the inspector. Component hooks such as Rigidbody::OnEnable reach it through Get(), and
 * the work is forwarded to a WorldState that a reset replaces whole.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Inspector.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/WorldState.h"

namespace fh {
namespace {
PhysicsWorld* gWorld = nullptr;  // lives for the whole run, like the engine
}

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<detail::WorldState>()) {}

PhysicsWorld& PhysicsWorld::Get() {
  if (gWorld) return *gWorld;
  // Set before registering, so a nested Get() would find this world instead of building a second.
  gWorld = new PhysicsWorld();
  Engine::Get().AddSystem(gWorld);
  Inspection::RegisterStatic("Physics", [](Inspector& in) {
    in.Property(
        "gravity", [] { return Physics::gravity(); }, [](glm::vec3 g) { Physics::set_gravity(g); });
    in.Field("queriesHitTriggers", Physics::queriesHitTriggers);
  });
  return *gWorld;
}

bool PhysicsWorld::Exists() { return gWorld != nullptr; }

void PhysicsWorld::Add(Rigidbody* body) { state_->Add(body); }
void PhysicsWorld::Remove(Rigidbody* body) { state_->Remove(body); }
void PhysicsWorld::Add(Collider* collider) { state_->Add(collider); }
void PhysicsWorld::Remove(Collider* collider) { state_->Remove(collider); }
void PhysicsWorld::Add(WheelCollider* wheel) { state_->Add(wheel); }
void PhysicsWorld::Remove(WheelCollider* wheel) { state_->Remove(wheel); }
void PhysicsWorld::Add(Joint* joint) { state_->Add(joint); }
void PhysicsWorld::Remove(Joint* joint) { state_->Remove(joint); }

void PhysicsWorld::Sync() { state_->Sync(); }
int64_t PhysicsWorld::stepCount() const { return state_->stepCount; }

// The flag is global, not part of the state; CompoundMeshAlgorithm reads it on every
// processCollision.
void PhysicsWorld::UseQueryShortcuts(bool use) { detail::gQueryShortcutsUsed = use; }

void PhysicsWorld::FixedStep(float dt) { state_->Step(dt); }

// The world object stays registered; references taken from state() before this dangle afterwards.
void PhysicsWorld::OnEngineReset() {
  // Every component left the world as its object was destroyed; start over from defaults.
  state_ = std::make_unique<detail::WorldState>();
  // A static outside WorldState, so the new state does not restore it.
  Physics::queriesHitTriggers = true;
}

}  // namespace fh
