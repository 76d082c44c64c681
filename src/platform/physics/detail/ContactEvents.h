#pragma once
// Trigger and collision events from Bullet's contact manifolds.
//
// Contacts are found per pair of colliders: a trigger overlap needs penetration, a collision a
// touch. Events are heard per object: the object of each collider, and the object of the body
// it moves with, hear about the other side's actor (its body, or the collider when it has
// none). An object hears one enter when it starts touching an actor, however many collider
// pairs join them, and, for triggers, one exit when the last of those pairs ends. The other
// collider passed is the one of the pair that made the event. Pairs whose collider was
// disabled, deactivated or destroyed end without an exit.
//
// Every behaviour of a hearing object is called, disabled ones included. A pair whose
// collider an earlier event has deactivated sends nothing more.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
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
  using HearingKey = std::pair<const void*, const void*>;  // hearing object, the actor it hears
  struct Hearing {
    HearingKey key;
    Ref<SceneObject> listener;
  };
  struct Pair {
    Ref<Collider> a, b;  // a has the lower id
    uint64_t idA = 0, idB = 0;
    bool trigger = false;
    int64_t lastStep = 0;
    std::vector<Hearing> aboutB, aboutA;  // the objects that hear through this pair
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
    uint64_t idA = 0, idB = 0;
    std::vector<Ref<SceneObject>> toA, toB;       // on a's side, hearing about b; on b's side, about a
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};  // at the first contact point
    std::vector<ContactPoint> contacts;
  };

  void Record(const btPersistentManifold& m, std::unordered_map<uint64_t, Found>& found,
              std::vector<uint64_t>& order) const;
  void Begin(uint64_t key, const Found& f, int64_t step);
  void End(Pair& p);
  std::map<HearingKey, int>& HearingsOf(bool trigger) { return trigger ? triggerHearings_ : collisionHearings_; }
  void Join(const Collider& self, const Collider& other, bool trigger, std::vector<Hearing>& held,
            std::vector<Ref<SceneObject>>& hearNow);
  void Leave(std::vector<Hearing>& held, bool trigger, std::vector<Ref<SceneObject>>* hearNow);
  void SendTrigger(const Event& e) const;
  void SendCollision(const Event& e) const;

  std::unordered_map<uint64_t, Pair> pairs_;
  std::map<HearingKey, int> triggerHearings_;  // pairs holding each hearing
  std::map<HearingKey, int> collisionHearings_;
  std::vector<Event> queue_;
};

}  // namespace fh::detail
