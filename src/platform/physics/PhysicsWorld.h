#pragma once
// The physics world as an engine system: one Bullet discrete dynamics world stepped with the
// engine's fixed step (so it follows the time scale and stands still at time scale 0), fed by
// the Rigidbody, Collider, WheelCollider and Joint components that are active and enabled.
// After each step it writes the moved poses back to the transforms and sends the trigger and
// collision events. It survives Engine::Reset (coming back empty, with default gravity) and
// scene loads (the unloaded objects leave it as they are destroyed).
#include <cstdint>
#include <memory>

#include "platform/core/Engine.h"

namespace fh {

class Rigidbody;
class Collider;
class WheelCollider;
class Joint;

namespace detail {
struct WorldState;
}

class PhysicsWorld final : public EngineSystem {
 public:
  // The world, created and registered with the engine on first use.
  static PhysicsWorld& Get();
  static bool Exists();

  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(WheelCollider* wheel);
  void Remove(WheelCollider* wheel);
  void Add(Joint* joint);
  void Remove(Joint* joint);

  // Brings pending component changes and moved transforms into the world without stepping.
  void Sync();
  detail::WorldState& state() { return *state_; }
  int64_t stepCount() const;

  // Shortcuts that give Bullet's answers for less work: rays and contact queries against static
  // triangle meshes search a grid of each mesh's triangles instead of walking its whole tree,
  // and the wheel rays of one vehicle share one broadphase query. Off, Bullet walks its own
  // trees; for comparing the two.
  static void UseQueryShortcuts(bool use);

  void FixedStep(float dt) override;
  void OnEngineReset() override;

 private:
  PhysicsWorld();
  std::unique_ptr<detail::WorldState> state_;
};

}  // namespace fh
