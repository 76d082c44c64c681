/*
 * Turns the contact points Bullet holds after a step into enter and exit events, and later hands
 * those to the components concerned. Collect merges the points by collider pair, stamps pairs
 * still touching with the step number, begins new ones and ends those left with an old stamp.
 * Begin and End count how many pairs join a listener to an actor, and queue an event when that
 * count leaves zero or, for triggers, returns to it. Dispatch is a separate call, so handlers run
 * after the manifolds have been read.
 */
#include "platform/physics/detail/ContactEvents.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace fh::detail {
namespace {

constexpr float kTouchDistance = 0.01f;  // m: a collision starts within this separation
constexpr size_t kMaxContacts = 4;       // contact points kept per collision event

// The child index of the contact picks the collider, so solids must keep the order of the
// compound's children. An index out of range is accepted when the body has one solid; otherwise
// the collider is unknown, and the null returned makes Record skip the point.
ColliderRec* Resolve(const ObjectTag* t, int childIndex) {
  if (t->kind != ObjectTag::Kind::Body) return t->collider;
  const auto& solids = t->body->solids;
  if (childIndex >= 0 && childIndex < static_cast<int>(solids.size())) return solids[static_cast<size_t>(childIndex)];
  return solids.size() == 1 ? solids[0] : nullptr;
}

// Keys are distinct as long as both ids fit in 32 bits. Record puts the lower id in the high half,
// so sorted keys run by lower id, then by higher.
uint64_t Key(uint64_t a, uint64_t b) { return (a << 32) | b; }

glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Velocity of a point of the object as it was before the step resolved the impact.
glm::vec3 PointVelocity(const btCollisionObject* o, glm::vec3 p) {
  const ObjectTag* t = TagOf(o);
  if (t->kind != ObjectTag::Kind::Body) return glm::vec3(0.0f);
  const BodyRec& b = *t->body;
  const btVector3 rel = btVector3(p.x, p.y, p.z) - b.body->getCenterOfMassPosition();
  return ToGlm(b.stepStartVelocity + b.stepStartAngularVelocity.cross(rel));
}

// The collider is in the world under the id the pair was made with.
bool Live(const Collider* c, uint64_t id) { return c && c->physicsId() == id && c->isActiveAndEnabled(); }

// The objects that hear about a collider's contacts: its own, and its body's when that differs.
std::vector<SceneObject*> ListenersOf(const Collider& c) {
  std::vector<SceneObject*> out{c.sceneObject()};
  const Rigidbody* rb = c.attachedRigidbody();
  if (rb && rb->sceneObject() != c.sceneObject()) out.push_back(rb->sceneObject());
  return out;
}

// What a collider is to the other side: its body, or itself when it has none.
const void* ActorOf(const Collider& c) {
  if (const Rigidbody* rb = c.attachedRigidbody()) return rb;
  return &c;
}

template <class Fn>
void Deliver(const std::vector<Ref<SceneObject>>& listeners, Fn&& fn) {
  // Receivers are gathered before the first call, since a handler may add or remove components or
  // destroy objects. Each is looked up and checked again just before its turn.
  std::vector<Ref<Component>> receivers;
  for (const Ref<SceneObject>& listener : listeners)
    if (const SceneObject* go = listener.get())
      for (const auto& comp : go->components())
        if (auto* b = WithMoments(comp.get())) receivers.emplace_back(b);
  for (auto& r : receivers) {
    Component* b = r.get();
    if (b && b->sceneObject()->activeInHierarchy() && !b->sceneObject()->destroyPending()) fn(*b);
  }
}

Collision CollisionFor(const Collider& other, glm::vec3 relativeVelocity, std::vector<ContactPoint> contacts) {
  Collision c;
  c.collider = const_cast<Collider*>(&other);
  c.rigidbody = other.attachedRigidbody();
  c.sceneObject = c.rigidbody ? c.rigidbody->sceneObject() : other.sceneObject();
  c.transform = c.sceneObject->transform();
  c.relativeVelocity = relativeVelocity;
  c.contacts = std::move(contacts);
  return c;
}

}  // namespace

void ContactEvents::Record(const btPersistentManifold& m, std::unordered_map<uint64_t, Found>& found,
                           std::vector<uint64_t>& order) const {
  const ObjectTag* t0 = TagOf(m.getBody0());
  const ObjectTag* t1 = TagOf(m.getBody1());
  if (!t0 || !t1) return;
  const bool trigger = t0->kind == ObjectTag::Kind::Trigger || t1->kind == ObjectTag::Kind::Trigger;
  for (int i = 0; i < m.getNumContacts(); ++i) {
    const btManifoldPoint& pt = m.getContactPoint(i);
    const float d = pt.getDistance();
    // At a separation of 0.005 m a collision counts but a trigger overlap does not, as that needs
    // a negative distance.
    if (trigger ? d >= 0.0f : d > kTouchDistance) continue;
    ColliderRec* c0 = Resolve(t0, pt.m_index0);
    ColliderRec* c1 = Resolve(t1, pt.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    // The two objects may come in either order; sorting by id makes 7 against 3 and 3 against 7
    // the same pair, with collider 3 as a.
    const bool swap = c0->id > c1->id;
    const uint64_t key = swap ? Key(c1->id, c0->id) : Key(c0->id, c1->id);
    auto [it, inserted] = found.try_emplace(key);
    Found& f = it->second;
    if (inserted) {
      f.a = swap ? c1 : c0;
      f.b = swap ? c0 : c1;
      f.trigger = trigger;
      f.objectA = swap ? m.getBody1() : m.getBody0();
      f.objectB = swap ? m.getBody0() : m.getBody1();
      order.push_back(key);
    }
    if (trigger || f.contacts.size() >= kMaxContacts) continue;
    // Bullet's normal points from body 1 towards body 0.
    const glm::vec3 n = ToGlm(pt.m_normalWorldOnB);
    f.contacts.push_back(
        {(ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f, swap ? -n : n, d});
  }
}

// With two colliders of one body touching the same actor, the count goes to 1 and then 2, and the
// listener is put in hearNow the first time. held stores the key itself, so Leave can undo this
// count even after the collider's body has changed.
void ContactEvents::Join(const Collider& self, const Collider& other, bool trigger, std::vector<Hearing>& held,
                         std::vector<Ref<SceneObject>>& hearNow) {
  auto& hearings = HearingsOf(trigger);
  const void* actor = ActorOf(other);
  for (SceneObject* listener : ListenersOf(self)) {
    const HearingKey key{listener, actor};
    if (++hearings[key] == 1) hearNow.emplace_back(listener);
    held.push_back({key, listener});
  }
}

void ContactEvents::Leave(std::vector<Hearing>& held, bool trigger, std::vector<Ref<SceneObject>>* hearNow) {
  auto& hearings = HearingsOf(trigger);
  for (const Hearing& h : held) {
    auto it = hearings.find(h.key);
    // A count of 2 falls to 1 and the actor is still heard through another pair; 1 falls to 0 and
    // the entry goes, so a later touch is an enter again.
    if (it == hearings.end() || --it->second > 0) continue;
    hearings.erase(it);
    if (hearNow && h.listener) hearNow->push_back(h.listener);
  }
  held.clear();
}

void ContactEvents::Begin(uint64_t key, const Found& f, int64_t step) {
  Pair& p = pairs_[key];
  p = Pair{f.a->collider, f.b->collider, f.a->id, f.b->id, f.trigger, step, {}, {}};
  Event e;
  e.kind = f.trigger ? Kind::TriggerEnter : Kind::CollisionEnter;
  e.a = p.a;
  e.b = p.b;
  e.idA = p.idA;
  e.idB = p.idB;
  Join(*f.a->collider, *f.b->collider, f.trigger, p.aboutB, e.toA);
  Join(*f.b->collider, *f.a->collider, f.trigger, p.aboutA, e.toB);
  if (!f.trigger && !f.contacts.empty()) {
    e.velocityA = PointVelocity(f.objectA, f.contacts.front().point);
    e.velocityB = PointVelocity(f.objectB, f.contacts.front().point);
    e.contacts = f.contacts;
  }
  if (!e.toA.empty() || !e.toB.empty()) queue_.push_back(std::move(e));
}

void ContactEvents::End(Pair& p) {
  // Collisions have no exit event, and a pair with a dead collider gives none. The hearings are
  // still released, or the count would stay above zero and the next enter would be lost.
  const bool live = Live(p.a.get(), p.idA) && Live(p.b.get(), p.idB);
  if (!p.trigger || !live) {
    Leave(p.aboutB, p.trigger, nullptr);
    Leave(p.aboutA, p.trigger, nullptr);
    return;
  }
  Event e;
  e.kind = Kind::TriggerExit;
  e.a = p.a;
  e.b = p.b;
  e.idA = p.idA;
  e.idB = p.idB;
  Leave(p.aboutB, true, &e.toA);
  Leave(p.aboutA, true, &e.toB);
  if (!e.toA.empty() || !e.toB.empty()) queue_.push_back(std::move(e));
}

// step must differ from one call to the next, since a repeated number would make ended pairs look
// current.
void ContactEvents::Collect(btCollisionDispatcher& dispatcher, int64_t step) {
  std::unordered_map<uint64_t, Found> found;
  std::vector<uint64_t> order;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    Record(*dispatcher.getManifoldByIndexInternal(i), found, order);

  // New pairs begin before old ones end. When a listener moves from one collider of an actor to
  // another within a step, its count goes 1, 2, 1, so it hears neither an exit nor a second enter.
  for (uint64_t key : order) {
    auto it = pairs_.find(key);
    if (it != pairs_.end())
      it->second.lastStep = step;
    else
      Begin(key, found[key], step);
  }
  std::vector<uint64_t> ended;
  for (const auto& [key, pair] : pairs_)
    if (pair.lastStep != step) ended.push_back(key);
  // The map's own order is unspecified; sorting by key gives the exits a repeatable one.
  std::sort(ended.begin(), ended.end());
  for (uint64_t key : ended) {
    End(pairs_[key]);
    pairs_.erase(key);
  }
}

void ContactEvents::Dispatch() {
  // The queue is swapped out so that a handler can cause new events or a Clear without disturbing
  // this loop.
  std::vector<Event> events;
  events.swap(queue_);
  for (const Event& e : events) {
    if (!Live(e.a.get(), e.idA) || !Live(e.b.get(), e.idB)) continue;
    if (e.kind == Kind::CollisionEnter)
      SendCollision(e);
    else
      SendTrigger(e);
  }
}

void ContactEvents::SendTrigger(const Event& e) const {
  const bool enter = e.kind == Kind::TriggerEnter;
  Deliver(e.toA, [&](Component& r) {
    if (Collider* other = e.b.get()) enter ? r.OnTriggerEnter(*other) : r.OnTriggerExit(*other);
  });
  Deliver(e.toB, [&](Component& r) {
    if (Collider* other = e.a.get()) enter ? r.OnTriggerEnter(*other) : r.OnTriggerExit(*other);
  });
}

void ContactEvents::SendCollision(const Event& e) const {
  // Both colliders are dereferenced unchecked because Dispatch has just found them live. If a
  // falls at 5 m/s onto a still b, forA carries (0, -5, 0) and forB (0, 5, 0).
  const Collision forA = CollisionFor(*e.b.get(), e.velocityA - e.velocityB, e.contacts);
  std::vector<ContactPoint> flipped = e.contacts;
  for (ContactPoint& p : flipped) p.normal = -p.normal;
  const Collision forB = CollisionFor(*e.a.get(), e.velocityB - e.velocityA, std::move(flipped));
  Deliver(e.toA, [&](Component& r) {
    if (e.b.get()) r.OnCollisionEnter(forA);
  });
  Deliver(e.toB, [&](Component& r) {
    if (e.a.get()) r.OnCollisionEnter(forB);
  });
}

// Sends no exits. Pairs still touching at the next Collect begin again as new.
void ContactEvents::Clear() {
  pairs_.clear();
  triggerHearings_.clear();
  collisionHearings_.clear();
  queue_.clear();
}

}  // namespace fh::detail
