/*
 * Mirrors the scene's physics components into a Bullet dynamics world, advances it, and puts the
 * results back on the transforms. Registering a component mostly just makes a record; the Bullet
 * side catches up in Sync, which Step and Raycast both run first. Sync works in dependency order:
 * colliders mark their body's shape dirty, bodies rebuild and enter the world, then joints are
 * built between them. Transform version counters and dirty flags keep unchanged components cheap.
 * After simulating, Step writes poses back and records the new versions, so its own writes are not
 * mistaken for moves made by the scene.
 */
#include "platform/physics/detail/WorldState.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/CompoundMeshAlgorithm.h"
#include "platform/physics/detail/ConstraintBuilder.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/QueryRayCallback.h"
#include "platform/physics/detail/ShapeBuilder.h"
#include "platform/physics/detail/WheelVehicle.h"

namespace fh::detail {
namespace {

constexpr float kMaxRayLength = 1.0e5f;  // m: an "infinite" ray
// Bullet treats a mass of zero as a static body, so zero and negative masses are raised to this.
constexpr float kMinMass = 1.0e-3f;      // kg
constexpr float kSleepLinear = 0.15f;    // m/s: slower bodies may fall asleep after 2 s
constexpr float kSleepAngular = 0.15f;   // rad/s

// Does nothing when the value is absent, so DetachCollider can call it on both of an owner's lists
// without knowing which one holds the collider.
template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// Erasing destroys the record, so a component's rec_ has to be cleared and every other pointer to
// the record dropped by then.
template <class Rec, class Key>
void EraseRecord(std::vector<std::unique_ptr<Rec>>& v, Key* key) {
  v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& r) { return r.get() == key; }), v.end());
}

}  // namespace

// ---- set-up ------------------------------------------------------------------------------

WorldState::WorldState() {
  layerMatrix.fill(0xFFFFFFFFu);
  btDefaultCollisionConstructionInfo configInfo;
  // Has to come before the configuration is made, which is built from configInfo.
  CompoundMeshAlgorithm::Configure(configInfo);
  config = std::make_unique<btDefaultCollisionConfiguration>(configInfo);
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  CompoundMeshAlgorithm::Register(*dispatcher);
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  filter = std::make_unique<PairFilter>(layerMatrix);
  // With a callback set, the pair cache asks it instead of comparing groups and masks. That is why
  // objects are added below with the plain default filters.
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
  world->setGravity(Bt(gravity));
  // A step then refreshes the boxes of active objects only. Static objects and teleported bodies
  // need updateSingleAabb by hand, as in UpdateStandalonePose and ApplyTeleport.
  world->setForceUpdateAllAabbs(false);
}

// Constraints go first because they point at bodies, and DestroyConstraint walks the body and
// joint lists, which must still be whole. Bodies and objects leave the world before their memory
// is freed, since the world holds plain pointers to them.
WorldState::~WorldState() {
  for (auto& j : joints) DestroyConstraint(*j);
  for (auto& b : bodies) RemoveBodyFromWorld(*b);
  for (auto& c : colliders)
    if (c->object) world->removeCollisionObject(c->object.get());
  joints.clear();
  wheels.clear();
  bodies.clear();
  colliders.clear();
}

// Bullet puts a body's origin at its centre of mass. For example, an unrotated object at (0, 1, 0)
// with com (0, -0.5, 0) gets its Bullet origin at (0, 0.5, 0).
btTransform WorldState::ObjectToBullet(glm::vec3 pos, glm::quat rot, glm::vec3 com) {
  return btTransform(Bt(rot), Bt(pos + rot * com));
}

void WorldState::BulletToObject(const btTransform& t, glm::vec3 com, glm::vec3& pos, glm::quat& rot) {
  // The rotation is needed first, since the offset back from the centre of mass is turned by it.
  rot = glm::normalize(Glm(t.getRotation()));
  pos = Glm(t.getOrigin()) - rot * com;
}

void WorldState::SetGravity(glm::vec3 g) {
  gravity = g;
  world->setGravity(Bt(g));
  // Minus one can never equal a mass clamped to kMinMass, so the next ApplyMassAndMode cannot
  // return early.
  for (auto& b : bodies) b->mass = -1;  // gravity is re-applied with the mass
}

bool WorldState::LayersCollide(int a, int b) const {
  // Layers outside the matrix collide with everything, which also keeps the shift below within 32
  // bits.
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (layerMatrix[static_cast<size_t>(a)] >> b) & 1u;
}

void WorldState::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers must be 0..31 (got " + std::to_string(a) + ", " + std::to_string(b) +
                    ")");
    return;
  }
  // Both halves are written so the matrix stays symmetric: turning off layers 2 and 5 clears bit 5
  // of entry 2 and bit 2 of entry 5.
  auto set = [&](int i, int j) {
    if (collide)
      layerMatrix[static_cast<size_t>(i)] |= 1u << j;
    else
      layerMatrix[static_cast<size_t>(i)] &= ~(1u << j);
  };
  set(a, b);
  set(b, a);
  // The filter only judges new pairs: let every object enter the broadphase again.
  for (auto& c : colliders) {
    // A solid collider on a body has no object of its own; it comes back with its body in the next
    // loop.
    if (!c->object) continue;
    world->removeCollisionObject(c->object.get());
    world->addCollisionObject(c->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
  for (auto& body : bodies) {
    if (!body->inWorld) continue;
    RemoveBodyFromWorld(*body);
    AddBodyToWorld(*body);
  }
}

// ---- registration ------------------------------------------------------------------------

void WorldState::Add(Rigidbody* rb) {
  assert(!rb->rec_ && "Rigidbody registered twice");
  // The body is only created here. SyncBody puts it into the world later, once its colliders are
  // known.
  auto rec = std::make_unique<BodyRec>();
  rec->rigidbody = rb;
  rec->tag = ObjectTag{ObjectTag::Kind::Body, rec.get(), nullptr};
  rec->compound = std::make_unique<btCompoundShape>(false);
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, rec->compound.get(), btVector3(1, 1, 1));
  rec->body = std::make_unique<btRigidBody>(info);
  // Bullet keeps the tag's address. The record lives on the heap, so that address holds when the
  // bodies vector grows.
  rec->body->setUserPointer(&rec->tag);
  rec->body->setDamping(0, 0);  // drag is applied by the world, with its own formula
  rec->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  const Transform* t = rb->transform();
  rec->body->setWorldTransform(ObjectToBullet(t->position(), t->rotation(), glm::vec3(0.0f)));
  rb->rec_ = rec.get();
  bodies.push_back(std::move(rec));
  // Colliders and wheels already registered below this object may now belong to it, so owners are
  // searched again.
  ownersDirty = depthsDirty = true;
}

// Joints go first, while the body their constraints point at still exists. The colliders and
// wheels keep their records but lose their owner; the next Sync attaches them to a body higher up,
// or lets solids and triggers stand alone.
void WorldState::Remove(Rigidbody* rb) {
  BodyRec* rec = rb->rec_;
  if (!rec) return;
  DropJointsOf(*rec);
  RemoveBodyFromWorld(*rec);
  // A copy, because DetachCollider erases from the very lists being walked.
  std::vector<ColliderRec*> riders = rec->solids;
  riders.insert(riders.end(), rec->triggers.begin(), rec->triggers.end());
  for (ColliderRec* c : riders) {
    DetachCollider(*c);
    c->owner = nullptr;
  }
  for (WheelRec* w : rec->wheels) w->owner = nullptr, w->index = -1;
  rb->rec_ = nullptr;
  rb->pendingVelocity_ = rb->pendingAngularVelocity_ = glm::vec3(0.0f);
  EraseRecord(bodies, rec);
  ownersDirty = depthsDirty = true;
}

void WorldState::Add(Collider* c) {
  assert(!c->rec_ && "Collider registered twice");
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = c;
  // Ids start at 1 and are not reused when a collider is removed.
  rec->id = nextColliderId++;
  c->rec_ = rec.get();
  colliders.push_back(std::move(rec));
  ownersDirty = true;
}

void WorldState::Remove(Collider* c) {
  ColliderRec* rec = c->rec_;
  if (!rec) return;
  // If a body owned the collider, this marks its shape dirty, so the next Sync gives it a new
  // compound, centre of mass and inertia.
  DetachCollider(*rec);
  c->rec_ = nullptr;
  EraseRecord(colliders, rec);
}

void WorldState::Add(WheelCollider* w) {
  assert(!w->rec_ && "WheelCollider registered twice");
  auto rec = std::make_unique<WheelRec>();
  rec->wheel = w;
  w->rec_ = rec.get();
  wheels.push_back(std::move(rec));
  ownersDirty = true;
}

void WorldState::Remove(WheelCollider* w) {
  WheelRec* rec = w->rec_;
  if (!rec) return;
  if (rec->owner) {
    EraseValue(rec->owner->wheels, rec);
    // Bullet addresses wheels by position: with wheel 1 of four gone, wheels 2 and 3 become 1 and
    // 2. The rebuild hands out the new indices.
    rec->owner->wheelsDirty = true;
  }
  w->rec_ = nullptr;
  EraseRecord(wheels, rec);
}

void WorldState::Add(Joint* j) {
  assert(!j->rec_ && "Joint registered twice");
  // No constraint is made yet; SyncJoint builds it once both bodies have been synced.
  auto rec = std::make_unique<JointRec>();
  rec->joint = j;
  j->rec_ = rec.get();
  joints.push_back(std::move(rec));
}

void WorldState::Remove(Joint* j) {
  JointRec* rec = j->rec_;
  if (!rec) return;
  DestroyConstraint(*rec);
  j->rec_ = nullptr;
  EraseRecord(joints, rec);
}

// ---- owners and colliders ----------------------------------------------------------------

BodyRec* WorldState::FindOwner(const Transform* t) const {
  // The search starts at the transform itself and takes the nearest registered body. A Rigidbody
  // without a record is passed over, so its colliders go to the next body up.
  for (; t; t = t->parent())
    if (const Rigidbody* rb = t->sceneObject()->GetComponent<Rigidbody>(); rb && rb->rec_) return rb->rec_;
  return nullptr;
}

// Both the body that loses a wheel and the one that gains it are marked for a vehicle rebuild. The
// index stays -1 until RebuildVehicle sets it.
void WorldState::AssignWheelOwners() {
  for (auto& w : wheels) {
    BodyRec* owner = FindOwner(w->wheel->transform());
    if (owner == w->owner) continue;
    if (w->owner) {
      EraseValue(w->owner->wheels, w.get());
      w->owner->wheelsDirty = true;
    }
    w->owner = owner;
    w->index = -1;
    if (owner) {
      owner->wheels.push_back(w.get());
      owner->wheelsDirty = true;
    }
  }
}

// Takes the collider out of the world or out of its body's compound, but leaves c.shape and
// c.owner alone: the callers set the owner afterwards. No object and a child index of -1 together
// mean "not placed", which makes SyncCollider attach it again.
void WorldState::DetachCollider(ColliderRec& c) {
  if (c.object) {
    world->removeCollisionObject(c.object.get());
    c.object.reset();
  }
  if (BodyRec* owner = c.owner) {
    // The child is removed at once rather than left to RebuildCompound, because the shape may be
    // replaced or freed before then. This can disturb the other children's indices, so they are
    // not to be used while shapeDirty is set.
    if (c.childIndex >= 0 && c.shape) owner->compound->removeChildShape(c.shape.get());
    EraseValue(owner->solids, &c);
    EraseValue(owner->triggers, &c);
    owner->shapeDirty = true;
  }
  c.childIndex = -1;
  c.tag = ObjectTag{};
}

// A solid collider on a body becomes part of that body's compound. Triggers, and solids without a
// body, get a static collision object of their own.
void WorldState::AttachCollider(ColliderRec& c, BodyRec* owner) {
  // Recorded even when there is no shape, so that SyncCollider does not see a change of owner on
  // every pass.
  c.owner = owner;
  if (!c.shape) return;
  if (owner && !c.isTrigger) {
    owner->solids.push_back(&c);
    c.childIndex = static_cast<int>(owner->solids.size()) - 1;  // final index set by RebuildCompound
    owner->shapeDirty = true;
    return;
  }
  c.tag = ObjectTag{c.isTrigger ? ObjectTag::Kind::Trigger : ObjectTag::Kind::Static, owner, &c};
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.get());
  c.object->setUserPointer(&c.tag);
  c.object->setFriction(c.collider->friction);
  c.object->setRestitution(c.collider->bounciness);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  // Solid static shapes rest, so their pairs with resting bodies keep the contacts they had;
  // triggers stay awake to see bodies that rest inside them.
  c.object->forceActivationState(c.isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  world->addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Comes after the object is added: without a broadphase handle the pose would be set, but the
  // box would not be refreshed and no neighbour woken.
  UpdateStandalonePose(c);
  if (owner) owner->triggers.push_back(&c);
}

// Only position and rotation are set here, because the scale was already given to BuildShape.
void WorldState::UpdateStandalonePose(ColliderRec& c) {
  const Transform* t = c.collider->transform();
  c.object->setWorldTransform(btTransform(Bt(t->rotation()), Bt(t->TransformPoint(c.desc.center))));
  if (!c.object->getBroadphaseHandle()) return;
  world->updateSingleAabb(c.object.get());
  if (!c.isTrigger) WakeBodiesNear(*c.object);
}

void WorldState::WakeBodiesNear(const btCollisionObject& object) {
  // A solid shape that appears or moves next to a resting body must wake it.
  struct Waker final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (btRigidBody* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject()) rb->activate(true);
      return true;
    }
  } waker;
  btVector3 lo, hi;
  // The test compares bounding boxes, so it may also wake bodies that are close by without
  // touching.
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  broadphase->aabbTest(lo, hi, waker);
}

// Compares the component with what its record was last built from, then does the least that is
// enough: detach and attach again (with a new shape if needed), update friction and bounciness, or
// just move what is there.
void WorldState::SyncCollider(ColliderRec& c, bool recheckOwner) {
  const Collider& col = *c.collider;
  const Transform* t = col.transform();
  const uint64_t version = t->version();
  const bool moved = version != c.seenVersion;
  const ShapeDesc desc = col.DescribeShape();
  const glm::vec3 scale = moved ? t->lossyScale() : c.scale;
  // A move may have been a new parent, bringing a new body.
  BodyRec* owner = moved || recheckOwner ? FindOwner(t) : c.owner;
  const bool onBody = owner != nullptr && !col.isTrigger;
  // buildFailed stops a shape that could not be built from being tried again on every Sync; a
  // changed description or scale allows another try. A mesh is also rebuilt when it starts or
  // stops being a solid part of a body, since BuildShape is told which of the two it is for.
  const bool rebuild = desc != c.desc || scale != c.scale || (!c.shape && !c.buildFailed) ||
                       (desc.kind == ShapeDesc::Kind::Mesh && onBody != c.builtOnBody);
  const bool placed = c.object || c.childIndex >= 0;
  // The last case catches a collider that kept its shape but lost its place, as when its body was
  // removed.
  const bool replace = rebuild || owner != c.owner || col.isTrigger != c.isTrigger || (c.shape && !placed);
  c.seenVersion = version;
  if (replace) {
    // Detaching comes before BuildShape, while the world and the compound can still let go of the
    // old shape.
    DetachCollider(c);
    if (rebuild) {
      c.desc = desc;
      c.scale = scale;
      c.builtOnBody = onBody;
      c.buildFailed = !BuildShape(c, desc, scale, col.sharedMesh(), onBody, col.sceneObject()->name);
    }
    c.isTrigger = col.isTrigger;
    AttachCollider(c, owner);
    return;
  }
  // Only for colliders with an object of their own. A body has one friction and one bounciness for
  // all its solids, set in RebuildCompound.
  if (c.object && (c.object->getFriction() != col.friction || c.object->getRestitution() != col.bounciness)) {
    c.object->setFriction(col.friction);
    c.object->setRestitution(col.bounciness);
  }
  if (!moved) return;
  // While the owner's shape is dirty, a child's index is provisional and RebuildCompound will
  // place every child anyway, so the child is left alone.
  if (c.object)
    UpdateStandalonePose(c);
  else if (c.owner && c.childIndex >= 0 && !c.owner->shapeDirty)
    c.owner->compound->updateChildTransform(c.childIndex, ChildTransform(*c.owner, c), false);
}

// The conditions here mirror those in SyncCollider. A new reason to rebuild added there has to be
// added here too, or it goes unnoticed while the transform stands still.
bool WorldState::StoodStill(ColliderRec& c) {
  // SyncCollider's path for a collider whose transform did not change, with its owner known:
  // true (having brought friction and bounciness in) when it would do nothing more.
  const Collider& col = *c.collider;
  if (col.sceneObject()->transform()->version() != c.seenVersion) return false;
  const ShapeDesc desc = col.DescribeShape();
  const bool onBody = c.owner != nullptr && !col.isTrigger;
  // Comparing the scale with itself is true only for NaN, where SyncCollider would also find the
  // scale changed each time.
  const bool rebuild = desc != c.desc || c.scale != c.scale /* NaN */ || (!c.shape && !c.buildFailed) ||
                       (desc.kind == ShapeDesc::Kind::Mesh && onBody != c.builtOnBody);
  const bool placed = c.object || c.childIndex >= 0;
  if (rebuild || col.isTrigger != c.isTrigger || (c.shape && !placed)) return false;
  if (c.object && (c.object->getFriction() != col.friction || c.object->getRestitution() != col.bounciness)) {
    c.object->setFriction(col.friction);
    c.object->setRestitution(col.bounciness);
  }
  return true;
}

// Each pass of the loop takes the point from one transform's space to its parent's, ending in the
// body's own unscaled space; the body's scale then turns it into metres. With a body scaled by 2
// and a child at local (1, 0, 0), the child's origin gives (2, 0, 0).
glm::vec3 WorldState::LocalInBody(const BodyRec& b, const Transform* t, glm::vec3 localPoint) const {
  // Walk the local poses up to the body: cheaper than world matrices, and exact for the
  // usual case of a collider or wheel below its body.
  const Transform* body = b.rigidbody->transform();
  glm::vec3 p = localPoint;
  for (const Transform* x = t; x != body; x = x->parent()) {
    // Running out of parents means the transform is not below this body. World poses are used
    // instead, and since they are already in metres, the body's scale is not applied.
    if (!x) return glm::inverse(body->rotation()) * (t->TransformPoint(localPoint) - body->position());
    p = x->localPosition() + x->localRotation() * (x->localScale() * p);
  }
  return p * body->lossyScale();
}

// Walks up the same way as LocalInBody, putting each parent's rotation on the left; for the body's
// own transform the result is the identity.
glm::quat WorldState::RotationInBody(const BodyRec& b, const Transform* t) const {
  const Transform* body = b.rigidbody->transform();
  glm::quat q(1, 0, 0, 0);
  for (const Transform* x = t; x != body; x = x->parent()) {
    if (!x) return glm::inverse(body->rotation()) * t->rotation();
    q = x->localRotation() * q;
  }
  return q;
}

btTransform WorldState::ChildTransform(const BodyRec& b, const ColliderRec& c) const {
  const Transform* t = c.collider->transform();
  // Children of the compound are placed relative to the centre of mass, because that is the body's
  // origin in Bullet.
  return btTransform(Bt(RotationInBody(b, t)), Bt(LocalInBody(b, t, c.desc.center) - b.com));
}

// ---- bodies ------------------------------------------------------------------------------

void WorldState::RebuildCompound(BodyRec& b) {
  const Rigidbody& rb = *b.rigidbody;
  glm::vec3 com(0.0f);
  if (rb.manualCenterOfMass_) {
    com = *rb.manualCenterOfMass_;
  } else {
    float total = 0;
    for (const ColliderRec* c : b.solids) {
      // Without a manual value, the centre of mass is the mean of the collider centres weighted by
      // volume: volume 3 at x = 0 and volume 1 at x = 4 give x = 1. The floor lets a shape without
      // volume still count. With no solids it stays at the object's origin.
      const float w = std::max(c->volume, 1e-6f);
      com += LocalInBody(b, c->collider->transform(), c->desc.center) * w;
      total += w;
    }
    if (total > 0) com /= total;
  }
  const bool wasInWorld = b.inWorld;
  // The body stays out until SyncBody adds it again, after the new shape, mass and inertia are all
  // in place.
  if (wasInWorld) RemoveBodyFromWorld(b);
  b.com = com;
  // Bullet's tree over the children is only switched on for more than four of them.
  auto compound = std::make_unique<btCompoundShape>(b.solids.size() > 4);
  for (size_t i = 0; i < b.solids.size(); ++i) {
    ColliderRec* c = b.solids[i];
    c->childIndex = static_cast<int>(i);
    c->tag = ObjectTag{ObjectTag::Kind::Body, &b, c};
    compound->addChildShape(ChildTransform(b, *c), c->shape.get());
  }
  // The body must point at the new compound before the next line frees the old one.
  b.body->setCollisionShape(compound.get());
  b.compound = std::move(compound);
  int flags = b.body->getCollisionFlags();
  if (b.solids.empty())
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  else
    flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.body->setCollisionFlags(flags);
  // Bullet keeps one friction and restitution per body, so the first solid collider decides for
  // all of them.
  if (!b.solids.empty()) {
    b.body->setFriction(b.solids.front()->collider->friction);
    b.body->setRestitution(b.solids.front()->collider->bounciness);
  }
  const Transform* t = rb.transform();
  const btTransform pose = ObjectToBullet(t->position(), t->rotation(), com);
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.mass = -1;           // inertia follows the new shape
  b.wheelsDirty = true;  // connection points are relative to the centre of mass
  b.shapeDirty = false;
}

// Runs on every Sync and returns early unless mass, mode, gravity use or constraints changed. A
// body taken out here for a change of mode is put back by SyncBody.
void WorldState::ApplyMassAndMode(BodyRec& b) {
  const Rigidbody& rb = *b.rigidbody;
  const float mass = std::max(rb.mass, kMinMass);
  const bool modeChanged = rb.isKinematic != b.kinematic;
  if (!modeChanged && mass == b.mass && rb.useGravity == b.gravity && rb.constraints == b.constraints) return;
  btRigidBody& body = *b.body;
  const bool wasInWorld = b.inWorld;
  if (modeChanged && wasInWorld) RemoveBodyFromWorld(b);  // pairs are filtered by mode
  if (rb.isKinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // Setting a mass of zero marks the body static in Bullet, so that flag is cleared as the
    // kinematic one is set.
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    // A solid ball has inertia 0.4 * m * r^2, which for r = 0.5 is 0.1 * m: a 10 kg body without
    // colliders gets 1 on each axis.
    if (b.solids.empty())
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a 0.5 m ball
    else
      b.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.setCollisionFlags(body.getCollisionFlags() &
                           ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    // A body that was kinematic is in DISABLE_DEACTIVATION, a state Bullet leaves only when
    // forced; otherwise it could not fall asleep again.
    if (modeChanged || body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  // The flag keeps the world from putting its own gravity on this body, so useGravity can differ
  // between bodies. The gravity is set after the mass because Bullet stores it as a force.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(rb.useGravity ? Bt(gravity) : btVector3(0, 0, 0));
  const int k = rb.constraints;
  // A factor of 0 blocks motion along or about an axis and 1 allows it: FreezePositionY alone
  // gives a linear factor of (1, 0, 1).
  auto free = [k](int bit) { return (k & bit) ? 0.0f : 1.0f; };
  body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                 free(RigidbodyConstraints::FreezePositionY),
                                 free(RigidbodyConstraints::FreezePositionZ)));
  body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                  free(RigidbodyConstraints::FreezeRotationY),
                                  free(RigidbodyConstraints::FreezeRotationZ)));
  b.mass = mass;
  b.kinematic = rb.isKinematic;
  b.gravity = rb.useGravity;
  b.constraints = rb.constraints;
}

// Moves the body to where the scene has put its transform; its velocity is kept.
void WorldState::ApplyTeleport(BodyRec& b) {
  const Transform* t = b.rigidbody->transform();
  const btTransform pose = ObjectToBullet(t->position(), t->rotation(), b.com);
  b.body->setWorldTransform(pose);
  // With both poses equal Bullet sees no distance travelled, so moving a kinematic body this way
  // gives it no velocity.
  b.body->setInterpolationWorldTransform(pose);
  if (b.inWorld) {
    world->updateSingleAabb(b.body.get());
    b.body->activate(true);
  }
}

void WorldState::AddBodyToWorld(BodyRec& b) {
  world->addRigidBody(b.body.get());
  // addRigidBody may reset gravity for dynamic bodies; ours keeps its own.
  b.body->setGravity(b.gravity ? Bt(gravity) : btVector3(0, 0, 0));
  Rigidbody& rb = *b.rigidbody;
  if (!b.kinematic) {
    // A pending velocity of zero leaves the body's current one alone, so a body taken out for a
    // rebuild goes on moving when it returns.
    if (rb.pendingVelocity_ != glm::vec3(0.0f)) b.body->setLinearVelocity(Bt(rb.pendingVelocity_));
    if (rb.pendingAngularVelocity_ != glm::vec3(0.0f)) b.body->setAngularVelocity(Bt(rb.pendingAngularVelocity_));
  }
  // Cleared after use, so a later removal and return does not apply the same velocity twice.
  rb.pendingVelocity_ = rb.pendingAngularVelocity_ = glm::vec3(0.0f);
  b.inWorld = true;
}

void WorldState::RemoveBodyFromWorld(BodyRec& b) {
  if (b.inWorld) world->removeRigidBody(b.body.get());
  b.inWorld = false;
}

// The order matters: the inertia comes from the rebuilt compound, and the mode must be set before
// the body enters the world, where its pairs are filtered.
void WorldState::SyncBody(BodyRec& b) {
  if (b.shapeDirty) RebuildCompound(b);
  ApplyMassAndMode(b);
  if (!b.inWorld) AddBodyToWorld(b);
  const Transform* t = b.rigidbody->transform();
  const uint64_t version = t->version();
  if (version != b.seenVersion) {
    ApplyTeleport(b);
    b.seenVersion = version;
    if (t->parent() != b.parent) {
      b.parent = t->parent();
      depthsDirty = true;
    }
  }
}

// ---- wheels ------------------------------------------------------------------------------

void WorldState::RebuildVehicle(BodyRec& b) {
  b.wheelsDirty = false;
  if (b.wheels.empty()) {
    b.vehicle.reset();
    return;
  }
  if (!b.vehicle) b.vehicle = std::make_unique<WheelVehicle>(world.get(), b.body.get());
  // The list is refilled from scratch so that each wheel's position in b.wheels is also its index
  // in Bullet.
  b.vehicle->m_wheelInfo.clear();
  for (size_t i = 0; i < b.wheels.size(); ++i) {
    WheelRec* w = b.wheels[i];
    w->index = static_cast<int>(i);
    w->seenVersion = 0;
    b.vehicle->AddWheel(Bt(LocalInBody(b, w->wheel->transform(), w->wheel->center) - b.com), *w->wheel);
  }
  RefreshIgnoredWheelBodies();
}

void WorldState::SyncWheels(BodyRec& b, float dt) {
  if (b.wheelsDirty) RebuildVehicle(b);
  if (!b.vehicle) return;
  // The same floor as in ApplyMassAndMode, so the springs, which are per kg, are scaled by the
  // mass Bullet really uses.
  const float mass = std::max(b.rigidbody->mass, kMinMass);
  bool driving = false;
  for (WheelRec* w : b.wheels) {
    const WheelCollider& wc = *w->wheel;
    const uint64_t version = wc.transform()->version();
    if (version != w->seenVersion) {
      b.vehicle->getWheelInfo(w->index).m_chassisConnectionPointCS =
          Bt(LocalInBody(b, wc.transform(), wc.center) - b.com);
      w->seenVersion = version;
    }
    // The |= does not short-circuit, so Apply runs for every wheel even once one is known to be
    // driving.
    driving |= b.vehicle->Apply(w->index, wc, mass, dt);
  }
  // A sleeping chassis is skipped by the vehicle update, so a pushing motor has to wake it first.
  if (driving && !b.kinematic) b.body->activate();
  if (b.inWorld) b.vehicle->Update(dt);
}

// Every vehicle's list is made anew from the joints that have a constraint, so this has to run
// whenever a vehicle or a constraint is made or a constraint destroyed. A joint to the world has
// no second body and adds nothing.
void WorldState::RefreshIgnoredWheelBodies() {
  for (auto& b : bodies) {
    if (!b->vehicle) continue;
    auto& ignored = b->vehicle->raycaster.ignored;
    ignored.clear();
    for (auto& j : joints) {
      if (!j->constraint) continue;
      if (j->a == b.get() && j->b) ignored.push_back(j->b->body.get());
      if (j->b == b.get()) ignored.push_back(j->a->body.get());
    }
  }
}

// ---- joints ------------------------------------------------------------------------------

void WorldState::DestroyConstraint(JointRec& j) {
  if (!j.constraint) return;
  // Removing a constraint also touches the two bodies it joins, so both must still exist here.
  world->removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.a = j.b = nullptr;
  j.builtConnected = nullptr;
  RefreshIgnoredWheelBodies();
}

// Only the constraints go. The joint records stay, and SyncJoint builds them again if the body
// comes back.
void WorldState::DropJointsOf(BodyRec& b) {
  for (auto& j : joints)
    if (j->a == &b || j->b == &b) DestroyConstraint(*j);
}

void WorldState::SyncJoint(JointRec& j) {
  const Joint& joint = *j.joint;
  const Rigidbody* own = joint.GetComponent<Rigidbody>();
  BodyRec* a = own ? own->rec_ : nullptr;
  Rigidbody* connected = joint.connectedBody.get();
  BodyRec* b = connected ? connected->rec_ : nullptr;
  // No constraint can stand if the joint's own body is missing, its connected body has no record,
  // or both are the same. No connected body at all is fine: the joint then holds to the world.
  if (!a || (connected && !b) || a == b) {
    // Logged once, not on every Sync; the flag is reset when the joint next becomes valid.
    if (!a && !j.logged) {
      Log::Error("Joint on '" + joint.sceneObject()->name + "' needs an active Rigidbody on its object");
      j.logged = true;
    }
    DestroyConstraint(j);
    return;
  }
  j.logged = false;
  const JointLimits limits = joint.Limits();
  if (j.constraint && j.a == a && j.b == b && j.builtConnected == connected && limits == j.builtLimits &&
      joint.anchor == j.builtAnchor && joint.enableCollision == j.builtCollision)
    return;
  // A changed setting is not patched into the old constraint; a new one is built in its place.
  DestroyConstraint(j);
  BuildConstraint(j, a, b);
}

void WorldState::BuildConstraint(JointRec& j, BodyRec* a, BodyRec* b) {
  Joint& joint = *j.joint;
  j.constraint = MakeConstraint(joint, *a, b);
  // Bullet's second argument disables collision between the joined bodies, hence the negation.
  world->addConstraint(j.constraint.get(), !joint.enableCollision);
  j.a = a;
  j.b = b;
  j.builtConnected = joint.connectedBody.get();
  // These copies are what SyncJoint compares with. A setting that should trigger a rebuild has to
  // be stored here and tested there.
  j.builtLimits = joint.Limits();
  j.builtAnchor = joint.anchor;
  j.builtCollision = joint.enableCollision;
  a->body->activate(true);
  if (b) b->body->activate(true);
  RefreshIgnoredWheelBodies();
}

// ---- the step ----------------------------------------------------------------------------

void WorldState::Sync() {
  // Kept in a local because the flag is cleared before the colliders are walked. When owners are
  // in doubt, StoodStill is skipped, as it trusts the recorded owner.
  const bool recheckOwners = ownersDirty;
  if (ownersDirty) AssignWheelOwners();
  ownersDirty = false;
  for (auto& c : colliders)
    if (recheckOwners || !StoodStill(*c)) SyncCollider(*c, recheckOwners);
  for (auto& b : bodies) SyncBody(*b);
  for (auto& j : joints) SyncJoint(*j);
}

void WorldState::Step(float dt) {
  Sync();
  for (auto& b : bodies) {
    SyncWheels(*b, dt);
    // Taken after the wheels have been updated, so the recorded velocities include their impulses.
    b->stepStartVelocity = b->body->getLinearVelocity();
    b->stepStartAngularVelocity = b->body->getAngularVelocity();
  }
  // With zero substeps allowed, Bullet makes a single step of exactly dt instead of splitting the
  // time into fixed steps.
  world->stepSimulation(dt, 0, dt);
  ++stepCount;
  ApplyDrag(dt);
  WriteBack();
  FollowTriggers();
  RecordVersions();
  // Contacts come last, so whatever Dispatch calls finds the transforms already at their new
  // poses.
  contacts.Collect(*dispatcher, stepCount);
  contacts.Dispatch();
}

void WorldState::ApplyDrag(float dt) {
  for (auto& b : bodies) {
    if (!b->inWorld || b->kinematic || !b->body->isActive()) continue;
    const Rigidbody& rb = *b->rigidbody;
    btRigidBody& body = *b->body;
    body.setLinearVelocity(body.getLinearVelocity() * (1.0f / (1.0f + std::max(rb.drag, 0.0f) * dt)));
    btVector3 w = body.getAngularVelocity() * (1.0f / (1.0f + std::max(rb.angularDrag, 0.0f) * dt));
    const float limit = std::max(rb.maxAngularVelocity, 0.0f);
    // Scales the spin down to the limit and keeps its axis: 10 rad/s with a limit of 7 is
    // multiplied by 0.7. A limit of zero stops it, and a body that does not spin never reaches the
    // division.
    if (w.length2() > limit * limit) w *= limit / w.length();
    body.setAngularVelocity(w);
  }
}

// Depth counts all the transforms above, not just those with bodies, so a body below another
// always has the greater depth.
void WorldState::ComputeDepths() {
  for (auto& b : bodies) {
    b->parent = b->rigidbody->transform()->parent();
    int depth = 0;
    for (const Transform* t = b->rigidbody->transform()->parent(); t; t = t->parent()) ++depth;
    b->depth = depth;
  }
  depthsDirty = false;
}

void WorldState::WriteBack() {
  if (depthsDirty) ComputeDepths();
  // Parents first, so a body below another body ends where its own simulation put it.
  int maxDepth = 0;
  for (auto& b : bodies) maxDepth = std::max(maxDepth, b->depth);
  for (int depth = 0; depth <= maxDepth; ++depth) {
    for (auto& b : bodies) {
      // Kinematic bodies are led by their transforms, so nothing is written back for them.
      if (b->depth != depth || !b->inWorld || b->kinematic) continue;
      glm::vec3 pos;
      glm::quat rot;
      BulletToObject(b->body->getWorldTransform(), b->com, pos, rot);
      b->rigidbody->transform()->SetPositionAndRotation(pos, rot);
    }
  }
}

// A trigger on a body is a separate static object that the simulation does not carry along, so it
// is moved here from the transforms just written.
void WorldState::FollowTriggers() {
  for (auto& b : bodies)
    for (ColliderRec* c : b->triggers)
      if (c->object) UpdateStandalonePose(*c);
}

// Writing back changes the versions. Without this, the next Sync would treat each simulated body
// as teleported and wake it, so none could stay asleep. Colliders without a body are left out, so
// a move of theirs still shows.
void WorldState::RecordVersions() {
  for (auto& b : bodies) b->seenVersion = b->rigidbody->transform()->version();
  for (auto& c : colliders)
    if (c->owner) c->seenVersion = c->collider->transform()->version();
  for (auto& w : wheels)
    if (w->owner) w->seenVersion = w->wheel->transform()->version();
}

// ---- queries -----------------------------------------------------------------------------

bool WorldState::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, bool hitTriggers,
                         RaycastHit* hit) {
  const float length = glm::length(direction);
  // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative lengths.
  if (length < 1e-9f || !(maxDistance > 0)) return false;
  // Lets the ray see components added, moved or changed since the last step.
  Sync();
  // An infinite length times a zero component of the direction would be NaN, so the ray is cut to
  // a finite one.
  const float distance = std::min(maxDistance, kMaxRayLength);
  const glm::vec3 dir = direction / length;
  const btVector3 from = Bt(origin), to = Bt(origin + dir * distance);
  QueryRayCallback callback(from, to, layerMask, hitTriggers);
  world->rayTest(from, to, callback);
  if (!callback.hit) return false;
  if (hit) {
    hit->collider = callback.hit->collider;
    // The fraction is of the capped length: 0.25 on a 100 m ray is a hit at 25 m, whatever the
    // length of the direction passed in.
    hit->distance = callback.m_closestHitFraction * distance;
    hit->point = origin + dir * hit->distance;
    hit->normal = glm::normalize(Glm(callback.normal));
  }
  return true;
}

}  // namespace fh::detail
