#include "platform/physics/detail/CompoundMeshAlgorithm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/detail/MeshRayGrid.h"
#include "platform/physics/detail/Records.h"

namespace fh::detail {
namespace {

// How far a kept clear box reaches past the body (m): sideways and up as far as a fast body
// moves in a few steps, down only a little, as the ground is near below.
constexpr btScalar kAheadSideways = 2.0f;
constexpr btScalar kAheadUp = 0.5f;
constexpr btScalar kAheadDown = 0.1f;

// Room for the rounding of boxes worked out here and inside Bullet by other routes (the same
// transforms, multiplied in another order): far more than the float error at the box's reach.
btScalar Slack(const btVector3& centre, const btVector3& half) {
  const btScalar reach =
      std::abs(centre.x()) + std::abs(centre.y()) + std::abs(centre.z()) + half.x() + half.y() + half.z();
  return btScalar(1e-3) + btScalar(1e-5) * reach;
}

// The box around a box (centre, half extents) carried by t, widened by slack.
void Carry(const btTransform& t, const btVector3& centre, const btVector3& half, btVector3& lo, btVector3& hi) {
  const btMatrix3x3& b = t.getBasis();
  const btVector3 c = t(centre);
  const btMatrix3x3 a = b.absolute();
  const btVector3 e(a[0].dot(half), a[1].dot(half), a[2].dot(half));
  const btScalar s = Slack(c, e);
  const btVector3 room(s, s, s);
  lo = c - e - room;
  hi = c + e + room;
}

bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo, const btVector3& outerHi) {
  return lo.x() >= outerLo.x() && lo.y() >= outerLo.y() && lo.z() >= outerLo.z() && hi.x() <= outerHi.x() &&
         hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
}

// Bullet's box overlap test for a box known only to within slack: overlapping (or apart)
// wherever in that range the box really lies.
bool SurelyOverlapping(const btVector3& lo, const btVector3& hi, btScalar slack, const btVector3& otherLo,
                       const btVector3& otherHi) {
  for (int a = 0; a < 3; ++a)
    if (lo[a] + slack > otherHi[a] || hi[a] - slack < otherLo[a]) return false;
  return true;
}

bool SurelyApart(const btVector3& lo, const btVector3& hi, btScalar slack, const btVector3& otherLo,
                 const btVector3& otherHi) {
  for (int a = 0; a < 3; ++a)
    if (lo[a] - slack > otherHi[a] || hi[a] + slack < otherLo[a]) return true;
  return false;
}

// Bit for bit: a pose that only looks different (a zero's sign) just has its box made again.
bool SamePose(const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

template <bool kSwapped>
struct CompoundMeshAlgorithm::CreateFunc final : btCollisionAlgorithmCreateFunc {
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CompoundMeshAlgorithm));
    return new (memory) CompoundMeshAlgorithm(ci, body0, body1, kSwapped);
  }
};

void CompoundMeshAlgorithm::Configure(btDefaultCollisionConstructionInfo& info) {
  static_assert(sizeof(CompoundMeshAlgorithm) % 16 == 0, "the pool's slots must stay 16-byte aligned");
  info.m_customCollisionAlgorithmMaxElementSize =
      std::max(info.m_customCollisionAlgorithmMaxElementSize, static_cast<int>(sizeof(CompoundMeshAlgorithm)));
}

void CompoundMeshAlgorithm::Register(btCollisionDispatcher& dispatcher) {
  static CreateFunc<false> create;
  static CreateFunc<true> swapped;
  dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE, &create);
  dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, &swapped);
}

void CompoundMeshAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                             btManifoldResult* result) {
  const btCollisionObjectWrapper* compound = m_isSwapped ? body1 : body0;
  const btCollisionObjectWrapper* mesh = m_isSwapped ? body0 : body1;
  if (gQueryShortcutsUsed && NothingToDo(*compound, *mesh, *result)) return;
  btCompoundCollisionAlgorithm::processCollision(body0, body1, info, result);
}

bool CompoundMeshAlgorithm::NothingToDo(const btCollisionObjectWrapper& compoundWrap,
                                        const btCollisionObjectWrapper& meshWrap, const btManifoldResult& result) {
  // Closest-point queries and pair filters on children take Bullet's path.
  if (result.m_closestPointDistanceThreshold != 0 || gCompoundChildShapePairCallback) return false;
  const auto& compound = *static_cast<const btCompoundShape*>(compoundWrap.getCollisionShape());
  const int count = compound.getNumChildShapes();
  if (compound.getUpdateRevision() != m_compoundShapeRevision || count == 0 ||
      m_childCollisionAlgorithms.size() != count)
    return false;
  const ObjectTag* tag = TagOf(meshWrap.getCollisionObject());
  if (!tag || tag->kind != ObjectTag::Kind::Static || !tag->collider || !tag->collider->rayGrid ||
      tag->collider->shape.get() != meshWrap.getCollisionShape() || meshWrap.m_preTransform ||
      compoundWrap.m_preTransform)
    return false;

  // No contact point is held, so none would be refreshed.
  static btManifoldArray manifolds;
  bool everyChildHasOne = true;
  for (int i = 0; i < count; ++i) {
    btCollisionAlgorithm* child = m_childCollisionAlgorithms[i];
    if (!child) {
      everyChildHasOne = false;
      continue;
    }
    manifolds.resize(0);
    child->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m)
      if (manifolds[m]->getNumContacts() > 0) return false;
  }
  if (!LocalBox(compound)) return false;

  // No child's algorithm would be made (its box newly reaching the mesh's) or dropped (its box
  // leaving it). The body's box inside the mesh's answers for every child at once.
  const btTransform& compoundWorld = compoundWrap.getWorldTransform();
  const btTransform& meshWorld = meshWrap.getWorldTransform();
  MeshBox(*meshWrap.getCollisionShape(), meshWorld);
  btVector3 lo, hi;
  Carry(compoundWorld, localCentre_, localHalf_, lo, hi);
  if (!everyChildHasOne || !Inside(lo, hi, meshLo_, meshHi_)) {
    for (int i = 0; i < count; ++i) {
      btVector3 childLo, childHi;
      compound.getChildShape(i)->getAabb(compoundWorld * compound.getChildTransform(i), childLo, childHi);
      const btScalar slack = Slack(btScalar(0.5) * (childLo + childHi), btScalar(0.5) * (childHi - childLo));
      const bool settled = m_childCollisionAlgorithms[i] ? SurelyOverlapping(childLo, childHi, slack, meshLo_, meshHi_)
                                                         : SurelyApart(childLo, childHi, slack, meshLo_, meshHi_);
      if (!settled) return false;
    }
  }

  // No triangle would be offered to any child: the box Bullet asks the mesh for (the child's
  // box in the mesh's space, widened by the mesh's margin) lies inside the body's box in the
  // mesh's space widened the same way. A mesh placed without turning (the usual ground) has
  // the world box only shifted.
  if (meshTurned_) {
    Carry(meshWorld.inverse() * compoundWorld, localCentre_, localHalf_, lo, hi);
  } else {
    const btScalar s = Slack(meshWorld.getOrigin(), btVector3(0, 0, 0));
    const btVector3 room(s, s, s);
    lo = lo - meshWorld.getOrigin() - room;
    hi = hi - meshWorld.getOrigin() + room;
  }
  const btScalar margin = meshWrap.getCollisionShape()->getMargin();
  const btVector3 widen(margin, margin, margin);
  return Clear(*tag->collider->rayGrid, lo - widen, hi + widen);
}

bool CompoundMeshAlgorithm::LocalBox(const btCompoundShape& compound) {
  const int count = compound.getNumChildShapes();
  bool same = localKnown_ && static_cast<int>(children_.size()) == count;
  for (int i = 0; same && i < count; ++i)
    same =
        children_[i].shape == compound.getChildShape(i) && SamePose(children_[i].pose, compound.getChildTransform(i));
  if (same) return true;
  children_.clear();
  localKnown_ = false;
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (int i = 0; i < count; ++i) {
    const btCollisionShape* shape = compound.getChildShape(i);
    if (!shape->isConvex()) return false;
    children_.push_back({shape, compound.getChildTransform(i)});
    btVector3 childLo, childHi;
    shape->getAabb(compound.getChildTransform(i), childLo, childHi);
    lo.setMin(childLo);
    hi.setMax(childHi);
  }
  localCentre_ = btScalar(0.5) * (lo + hi);
  localHalf_ = btScalar(0.5) * (hi - lo) + btVector3(1, 1, 1) * Slack(localCentre_, btScalar(0.5) * (hi - lo));
  localKnown_ = true;
  return true;
}

void CompoundMeshAlgorithm::MeshBox(const btCollisionShape& mesh, const btTransform& pose) {
  if (meshKnown_ && SamePose(pose, meshPose_)) return;
  mesh.getAabb(pose, meshLo_, meshHi_);
  meshPose_ = pose;
  meshTurned_ = !(pose.getBasis() == btMatrix3x3::getIdentity());
  meshKnown_ = true;
}

bool CompoundMeshAlgorithm::Clear(const MeshRayGrid& grid, const btVector3& lo, const btVector3& hi) {
  if (clearKnown_ && Inside(lo, hi, clearLo_, clearHi_)) return true;
  const btVector3 aheadLo = lo - btVector3(kAheadSideways, kAheadDown, kAheadSideways);
  const btVector3 aheadHi = hi + btVector3(kAheadSideways, kAheadUp, kAheadSideways);
  if (!grid.MayTouch(aheadLo, aheadHi)) {
    clearLo_ = aheadLo;
    clearHi_ = aheadHi;
    clearKnown_ = true;
    return true;
  }
  if (grid.MayTouch(lo, hi)) return false;
  clearLo_ = lo;
  clearHi_ = hi;
  clearKnown_ = true;
  return true;
}

}  // namespace fh::detail
