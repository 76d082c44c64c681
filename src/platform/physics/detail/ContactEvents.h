#pragma once
// Trigger and collision events from Bullet's contact manifolds. A pair of colliders that
// starts touching (a trigger overlap needs penetration, a collision a touch) sends one enter
// event; a trigger pair that stops overlapping sends one exit. Pairs whose collider was
// disabled, deactivated or destroyed are dropped without an exit.
//
// Each event goes to every behaviour on the collider's object and, when the collider moves
// with a body on another object, to the behaviours there too (disabled behaviours included),
// with the other collider as argument. A receiver that deactivates either side stops the
// remaining deliveries of that pair.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Collision.h"
#include "platform/physics/detail/Records.h"

namespace fh::detail {

class ContactEvents {
 public:
  // Reads the manifolds after a step and queues the events of new and ended pairs.
  void Collect(btCollisionDispatcher& dispatcher, int64_t step);
  // Sends the queued events, in the order they were found.
  void Dispatch();
  void Clear();
  size_t pairCount() const { return pairs_.size(); }

 private:
  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
  struct Pair {
    Ref<Collider> a, b;  // a has the lower id
    uint64_t idA = 0, idB = 0;
    bool trigger = false;
    int64_t lastStep = 0;
  };
  struct Found {
    ColliderRec* a = nullptr;
    ColliderRec* b = nullptr;
    bool trigger = false;
    const btCollisionObject* objectA = nullptr;
    const btCollisionObject* objectB = nullptr;
    std::vector<ContactPoint> contacts;  // normals point from b to a
  };
  struct Event {
    Kind kind = Kind::TriggerEnter;
    Ref<Collider> a, b;
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};  // at the first contact point
    std::vector<ContactPoint> contacts;
  };

  void Record(const btPersistentManifold& m, std::unordered_map<uint64_t, Found>& found,
              std::vector<uint64_t>& order) const;
  void SendTrigger(const Event& e) const;
  void SendCollision(const Event& e) const;

  std::unordered_map<uint64_t, Pair> pairs_;
  std::vector<Event> queue_;
};

}  // namespace fh::detail
