#include "platform/physics/detail/ContactEvents.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace fh::detail {
namespace {

constexpr float kTouchDistance = 0.01f;  // m: a collision starts within this separation
constexpr size_t kMaxContacts = 4;       // contact points kept per collision event

ColliderRec* Resolve(const ObjectTag* t, int childIndex) {
  if (t->kind != ObjectTag::Kind::Body) return t->collider;
  const auto& solids = t->body->solids;
  if (childIndex >= 0 && childIndex < static_cast<int>(solids.size())) return solids[static_cast<size_t>(childIndex)];
  return solids.size() == 1 ? solids[0] : nullptr;
}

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

// Every behaviour that hears about a collider: its object's, then its body's object's.
std::vector<Ref<Behaviour>> ReceiversOf(const Collider& c) {
  std::vector<Ref<Behaviour>> out;
  auto addFrom = [&](const GameObject* go) {
    for (const auto& comp : go->components())
      if (auto* b = dynamic_cast<Behaviour*>(comp.get())) out.emplace_back(b);
  };
  addFrom(c.gameObject());
  const Rigidbody* rb = c.attachedRigidbody();
  if (rb && rb->gameObject() != c.gameObject()) addFrom(rb->gameObject());
  return out;
}

template <class Fn>
void Deliver(std::vector<Ref<Behaviour>> receivers, Fn&& fn) {
  for (auto& r : receivers) {
    Behaviour* b = r.get();
    if (b && b->gameObject()->activeInHierarchy() && !b->gameObject()->destroyPending()) fn(*b);
  }
}

Collision CollisionFor(const Collider& other, glm::vec3 relativeVelocity, std::vector<ContactPoint> contacts) {
  Collision c;
  c.collider = const_cast<Collider*>(&other);
  c.rigidbody = other.attachedRigidbody();
  c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other.gameObject();
  c.transform = c.gameObject->transform();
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
    if (trigger ? d >= 0.0f : d > kTouchDistance) continue;
    ColliderRec* c0 = Resolve(t0, pt.m_index0);
    ColliderRec* c1 = Resolve(t1, pt.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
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

void ContactEvents::Collect(btCollisionDispatcher& dispatcher, int64_t step) {
  std::unordered_map<uint64_t, Found> found;
  std::vector<uint64_t> order;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    Record(*dispatcher.getManifoldByIndexInternal(i), found, order);

  for (uint64_t key : order) {
    const Found& f = found[key];
    auto it = pairs_.find(key);
    if (it != pairs_.end()) {
      it->second.lastStep = step;
      continue;
    }
    pairs_.emplace(key, Pair{f.a->collider, f.b->collider, f.a->id, f.b->id, f.trigger, step});
    Event e;
    e.kind = f.trigger ? Kind::TriggerEnter : Kind::CollisionEnter;
    e.a = f.a->collider;
    e.b = f.b->collider;
    if (!f.trigger && !f.contacts.empty()) {
      e.velocityA = PointVelocity(f.objectA, f.contacts.front().point);
      e.velocityB = PointVelocity(f.objectB, f.contacts.front().point);
      e.contacts = f.contacts;
    }
    queue_.push_back(std::move(e));
  }

  std::vector<uint64_t> ended;
  for (const auto& [key, pair] : pairs_)
    if (pair.lastStep != step) ended.push_back(key);
  std::sort(ended.begin(), ended.end());
  for (uint64_t key : ended) {
    const Pair& p = pairs_[key];
    if (p.trigger && Live(p.a.get(), p.idA) && Live(p.b.get(), p.idB)) {
      Event e;
      e.kind = Kind::TriggerExit;
      e.a = p.a;
      e.b = p.b;
      queue_.push_back(std::move(e));
    }
    pairs_.erase(key);
  }
}

void ContactEvents::Dispatch() {
  std::vector<Event> events;
  events.swap(queue_);
  for (const Event& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    if (e.kind == Kind::CollisionEnter)
      SendCollision(e);
    else
      SendTrigger(e);
  }
}

void ContactEvents::SendTrigger(const Event& e) const {
  Collider& a = *e.a.get();
  Collider& b = *e.b.get();
  auto toA = ReceiversOf(a);
  auto toB = ReceiversOf(b);
  const bool enter = e.kind == Kind::TriggerEnter;
  Deliver(std::move(toA), [&](Behaviour& r) {
    if (Collider* other = e.b.get()) enter ? r.OnTriggerEnter(*other) : r.OnTriggerExit(*other);
  });
  Deliver(std::move(toB), [&](Behaviour& r) {
    if (Collider* other = e.a.get()) enter ? r.OnTriggerEnter(*other) : r.OnTriggerExit(*other);
  });
}

void ContactEvents::SendCollision(const Event& e) const {
  Collider& a = *e.a.get();
  Collider& b = *e.b.get();
  const Collision forA = CollisionFor(b, e.velocityA - e.velocityB, e.contacts);
  std::vector<ContactPoint> flipped = e.contacts;
  for (ContactPoint& p : flipped) p.normal = -p.normal;
  const Collision forB = CollisionFor(a, e.velocityB - e.velocityA, std::move(flipped));
  auto toA = ReceiversOf(a);
  auto toB = ReceiversOf(b);
  Deliver(std::move(toA), [&](Behaviour& r) {
    if (e.b.get()) r.OnCollisionEnter(forA);
  });
  Deliver(std::move(toB), [&](Behaviour& r) {
    if (e.a.get()) r.OnCollisionEnter(forB);
  });
}

void ContactEvents::Clear() {
  pairs_.clear();
  queue_.clear();
}

}  // namespace fh::detail
