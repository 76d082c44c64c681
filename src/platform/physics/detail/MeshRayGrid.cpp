/*
 * Lays a flat grid of squares in x and z over the leaves of Bullet's quantized mesh tree, and
 * answers ray and box queries with the leaves the tree's own walk would pass, in the same order.
 * Build lists the leaves under each square; Cast and Overlap share OfferPassing, which tests the
 * listed leaves and hands their triangles to the callback. Both return false, with nothing
 * offered, when the query covers too many squares, and the caller then has to walk the tree.
 * MayTouch offers no triangles and says whether a box could meet a leaf.
 */
#include "platform/physics/detail/MeshRayGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

namespace fh::detail {
namespace {

constexpr int kMaxCellsPerQuery = 36;     // squares a query may cover before the tree is cheaper
constexpr int kMaxCellsPerTouch = 400;    // squares MayTouch looks at before it answers maybe
constexpr size_t kMaxCells = 1u << 22;    // squares per mesh
constexpr size_t kMaxListedPerLeaf = 16;  // average squares per leaf before squares grow

// Reports the hits of Bullet's triangle test as its own ray test does for a triangle mesh:
// the normal turned into world space, and the result's closest fraction carried along.
struct BridgeCallback final : btTriangleRaycastCallback {
  BridgeCallback(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result,
                 const btCollisionObject& object)
      : btTriangleRaycastCallback(from, to, result.m_flags), result_(result), object_(object) {}

  // The returned fraction becomes the callback's new limit, so later triangles farther along the
  // ray are dropped. The normal takes just the rotation, as a direction has no position.
  btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId, int triangleIndex) override {
    btCollisionWorld::LocalShapeInfo shapeInfo;
    shapeInfo.m_shapePart = partId;
    shapeInfo.m_triangleIndex = triangleIndex;
    const btVector3 hitNormalWorld = object_.getWorldTransform().getBasis() * hitNormalLocal;
    btCollisionWorld::LocalRayResult rayResult(&object_, &shapeInfo, hitNormalWorld, hitFraction);
    return result_.addSingleResult(rayResult, true);
  }

  btCollisionWorld::RayResultCallback& result_;
  const btCollisionObject& object_;
};

// The ray as the tree's walk prepares it: inverse direction and signs for the slab test, the
// length along the direction, and its bounds quantized.
struct TreeRay {
  // A ray from (0, 10, 0) to the origin gets length 10, inverse direction (large, -1, large) and
  // signs 0, 1, 0. The large number stands in for a division by zero.
  TreeRay(const btQuantizedBvh& tree, const btVector3& from, const btVector3& to) : source(from) {
    direction = to - from;
    direction.safeNormalize();
    lambdaMax = direction.dot(to - from);
    for (int a = 0; a < 3; ++a) {
      direction[a] = direction[a] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[a];
      sign[a] = direction[a] < 0.0;
    }
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    tree.quantizeWithClamp(quantizedLo, lo, 0);
    tree.quantizeWithClamp(quantizedHi, hi, 1);
  }

  btVector3 source;
  btVector3 direction;  // inverse
  unsigned int sign[3];
  btScalar lambdaMax;
  unsigned short quantizedLo[3];
  unsigned short quantizedHi[3];
};

}  // namespace

// Returns null when the tree is missing or not quantized, a part has a number format Offer does
// not read, a leaf names an unknown part, or there are no leaves. The grid keeps raw pointers to
// the vertices and indices, so those arrays must stay in place as long as it is used.
std::unique_ptr<MeshRayGrid> MeshRayGrid::Build(btBvhTriangleMeshShape& shape) {
  btOptimizedBvh* tree = shape.getOptimizedBvh();
  btStridingMeshInterface* mesh = shape.getMeshInterface();
  if (!tree || !mesh || !tree->isQuantized()) return nullptr;
  std::unique_ptr<MeshRayGrid> grid(new MeshRayGrid(*tree));
  grid->scaling_ = mesh->getScaling();
  for (int p = 0; p < mesh->getNumSubParts(); ++p) {
    const unsigned char* vertices;
    int numVertices, vertexStride, indexStride, numFaces;
    PHY_ScalarType vertexType, indexType;
    const unsigned char* indices;
    mesh->getLockedReadOnlyVertexIndexBase(&vertices, numVertices, vertexType, vertexStride, &indices, indexStride,
                                           numFaces, indexType, p);
    mesh->unLockReadOnlyVertexBase(p);
    if (vertexType != PHY_FLOAT || (indexType != PHY_INTEGER && indexType != PHY_SHORT)) return nullptr;
    grid->parts_.push_back({vertices, vertexStride, indices, indexStride, indexType});
  }

  // The leaves in the order the walk meets them: the order of the node array.
  const auto& nodes = tree->getQuantizedNodeArray();
  std::vector<float> extents;
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (int i = 0; i < nodes.size(); ++i) {
    const btQuantizedBvhNode& node = nodes[i];
    if (!node.isLeafNode()) continue;
    Leaf leaf{{}, {}, node.getPartId(), node.getTriangleIndex()};
    if (leaf.part < 0 || leaf.part >= static_cast<int>(grid->parts_.size())) return nullptr;
    std::copy_n(node.m_quantizedAabbMin, 3, leaf.lo);
    std::copy_n(node.m_quantizedAabbMax, 3, leaf.hi);
    const btVector3 a = tree->unQuantize(leaf.lo), b = tree->unQuantize(leaf.hi);
    lo.setMin(a);
    hi.setMax(b);
    extents.push_back(std::max(b.x() - a.x(), b.z() - a.z()));
    // A leaf's position in leaves_ stands for its place in the walk, and its two corners sit in
    // leafBounds_ at twice that position and the next.
    grid->leaves_.push_back(leaf);
    grid->leafBounds_.push_back(a);
    grid->leafBounds_.push_back(b);
  }
  if (grid->leaves_.empty()) return nullptr;

  // Squares half the typical leaf: most rays then meet one square of a few leaves.
  std::nth_element(extents.begin(), extents.begin() + extents.size() / 2, extents.end());
  grid->originX_ = lo.x();
  grid->originZ_ = lo.z();
  // The square starts at half the median leaf, at least 0.5, and grows by 1.5 until both limits
  // hold. A mesh 10000 by 10000 with a start of 2 needs 5001 * 5001 squares, too many; 3 and 4.5
  // fail too, and 6.75 gives 1482 * 1482, which meets the first limit. The loop ends because
  // growing squares merge until each leaf is listed once.
  for (grid->cell_ = std::max(0.5f * extents[extents.size() / 2], 0.5f);; grid->cell_ *= 1.5f) {
    const double columns = std::floor((hi.x() - lo.x()) / grid->cell_) + 1;
    const double rows = std::floor((hi.z() - lo.z()) / grid->cell_) + 1;
    if (columns * rows > static_cast<double>(kMaxCells)) continue;
    grid->columns_ = static_cast<int>(columns);
    grid->rows_ = static_cast<int>(rows);
    size_t listed = 0;
    grid->ForEachCell([&](const Leaf&, size_t) { ++listed; });
    if (listed <= kMaxListedPerLeaf * grid->leaves_.size()) break;
  }

  // Counted first, then filled leaf by leaf, so each square's list ascends.
  const size_t cells = static_cast<size_t>(grid->columns_) * static_cast<size_t>(grid->rows_);
  grid->cellStart_.assign(cells + 1, 0);
  // Counting one place ahead lets the running sum turn counts into starts: squares with 2, 0 and 3
  // leaves give 0, 2, 2, 5, and square c owns the entries from cellStart_[c] up to cellStart_[c +
  // 1].
  grid->ForEachCell([&](const Leaf&, size_t c) { ++grid->cellStart_[c + 1]; });
  for (size_t c = 0; c < cells; ++c) grid->cellStart_[c + 1] += grid->cellStart_[c];
  grid->cellLeaves_.resize(grid->cellStart_[cells]);
  std::vector<uint32_t> fill(grid->cellStart_.begin(), grid->cellStart_.end() - 1);
  const Leaf* first = grid->leaves_.data();
  grid->ForEachCell([&](const Leaf& l, size_t c) { grid->cellLeaves_[fill[c]++] = static_cast<uint32_t>(&l - first); });
  // An empty square keeps top 0 and bottom at the maximum. Queries skip it by height unless they
  // span the full range, and then they find its list empty.
  grid->cellTop_.assign(cells, 0);
  grid->cellBottom_.assign(cells, std::numeric_limits<unsigned short>::max());
  grid->ForEachCell([&](const Leaf& l, size_t c) {
    grid->cellTop_[c] = std::max(grid->cellTop_[c], l.hi[1]);
    grid->cellBottom_[c] = std::min(grid->cellBottom_[c], l.lo[1]);
  });
  return grid;
}

namespace {

// clamp(floor(f), 0, count - 1), without the call to floor: for 0 < f < count truncation is floor.
int Square(float f, int count) {
  // The comparison is written so that NaN also lands in square 0. Clamping comes before the
  // conversion, since a float outside the range of int has no defined result.
  if (!(f > 0)) return 0;
  if (f >= static_cast<float>(count)) return count - 1;
  return static_cast<int>(f);
}

}  // namespace

// Positions outside the grid fall in the edge square. Leaves and queries go through the same
// rounding, so two that overlap in x share a column.
int MeshRayGrid::Column(float x) const { return Square((x - originX_) / cell_, columns_); }

int MeshRayGrid::Row(float z) const { return Square((z - originZ_) / cell_, rows_); }

template <class Fn>
void MeshRayGrid::ForEachCell(Fn&& fn) const {
  for (const Leaf& l : leaves_) {
    // Takes the unquantized corners, as the queries do, and visits the leaves in ascending order,
    // on which the order of the square lists rests.
    const btVector3 a = tree_.unQuantize(l.lo), b = tree_.unQuantize(l.hi);
    const int x0 = Column(a.x()), x1 = Column(b.x()), z0 = Row(a.z()), z1 = Row(b.z());
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) fn(l, static_cast<size_t>(z) * static_cast<size_t>(columns_) + x);
  }
}

void MeshRayGrid::Offer(const Leaf& leaf, btTriangleCallback& callback) const {
  // The vertices as the walk's leaf callback reads them, scaled the same way.
  const Part& p = parts_[static_cast<size_t>(leaf.part)];
  const unsigned char* base = p.indices + static_cast<ptrdiff_t>(leaf.triangle) * p.indexStride;
  btVector3 triangle[3];
  for (int j = 2; j >= 0; --j) {
    const int i = p.indexType == PHY_SHORT ? reinterpret_cast<const unsigned short*>(base)[j]
                                           : static_cast<int>(reinterpret_cast<const unsigned int*>(base)[j]);
    const float* v = reinterpret_cast<const float*>(p.vertices + static_cast<ptrdiff_t>(i) * p.vertexStride);
    triangle[j] = btVector3(v[0] * scaling_.getX(), v[1] * scaling_.getY(), v[2] * scaling_.getZ());
  }
  callback.processTriangle(triangle, leaf.part, leaf.triangle);
}

bool MeshRayGrid::Cast(const btVector3& from, const btVector3& to, btTriangleCallback& callback) const {
  const TreeRay ray(tree_, from, to);
  auto passes = [&](const Leaf& l) {
    // Integer boxes are compared first; the costlier slab test then drops leaves that lie in the
    // ray's box but off its line. It uses the ray's whole length, leaving hits beyond the closest
    // to the callback.
    if (!testQuantizedAabbAgainstQuantizedAabb(ray.quantizedLo, ray.quantizedHi, l.lo, l.hi)) return false;
    const btVector3* bounds = &leafBounds_[2 * static_cast<size_t>(&l - leaves_.data())];  // as the walk unquantizes
    btScalar param = 1.0;
    return btRayAabb2(ray.source, ray.direction, ray.sign, bounds, param, 0.0f, ray.lambdaMax);
  };
  return OfferPassing(ray.quantizedLo, ray.quantizedHi, passes, callback);
}

bool MeshRayGrid::Overlap(const btVector3& lo, const btVector3& hi, btTriangleCallback& callback) const {
  unsigned short quantizedLo[3], quantizedHi[3];
  tree_.quantizeWithClamp(quantizedLo, lo, 0);
  tree_.quantizeWithClamp(quantizedHi, hi, 1);
  auto passes = [&](const Leaf& l) {
    return testQuantizedAabbAgainstQuantizedAabb(quantizedLo, quantizedHi, l.lo, l.hi) != 0;
  };
  return OfferPassing(quantizedLo, quantizedHi, passes, callback);
}

bool MeshRayGrid::MayTouch(const btVector3& lo, const btVector3& hi) const {
  unsigned short quantizedLo[3], quantizedHi[3];
  tree_.quantizeWithClamp(quantizedLo, lo, 0);
  tree_.quantizeWithClamp(quantizedHi, hi, 1);
  const btVector3 qlo = tree_.unQuantize(quantizedLo), qhi = tree_.unQuantize(quantizedHi);
  const int x0 = Column(qlo.x()), x1 = Column(qhi.x()), z0 = Row(qlo.z()), z1 = Row(qhi.z());
  // Errs towards true: 20 by 20 squares are still looked at, 21 by 20 are not. Clamping can also
  // pull a box from outside the tree onto a border leaf. A false answer is certain.
  if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerTouch) return true;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const size_t c = static_cast<size_t>(z) * static_cast<size_t>(columns_) + x;
      if (cellTop_[c] < quantizedLo[1] || cellBottom_[c] > quantizedHi[1]) continue;  // all below or above
      for (uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i)
        if (testQuantizedAabbAgainstQuantizedAabb(quantizedLo, quantizedHi, leaves_[cellLeaves_[i]].lo,
                                                  leaves_[cellLeaves_[i]].hi))
          return true;
    }
  return false;
}

template <class Pass>
bool MeshRayGrid::OfferPassing(const unsigned short* quantizedLo, const unsigned short* quantizedHi, Pass&& passes,
                               btTriangleCallback& callback) const {
  // The squares of the quantized box: every leaf that box overlaps is listed in one.
  const btVector3 lo = tree_.unQuantize(quantizedLo), hi = tree_.unQuantize(quantizedHi);
  const int x0 = Column(lo.x()), x1 = Column(hi.x()), z0 = Row(lo.z()), z1 = Row(hi.z());
  // Refusing here, before a leaf is offered, lets the caller fall back to the tree without
  // triangles being reported twice. A ray whose box covers 7 by 7 squares is refused, 6 by 6 is
  // still taken.
  if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerQuery) return false;
  auto cellOf = [&](int x, int z) { return static_cast<size_t>(z) * static_cast<size_t>(columns_) + x; };
  // A leaf passes only if its quantized box overlaps the query's, so squares whose leaves all
  // end below or start above the query offer nothing.
  auto apart = [&](size_t c) { return cellTop_[c] < quantizedLo[1] || cellBottom_[c] > quantizedHi[1]; };
  if (x0 == x1 && z0 == z1) {
    const size_t c = cellOf(x0, z0);
    if (apart(c)) return true;
    for (uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i)
      if (const Leaf& l = leaves_[cellLeaves_[i]]; passes(l)) Offer(l, callback);
    return true;
  }
  scratch_.clear();
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const size_t c = cellOf(x, z);
      if (apart(c)) continue;
      for (uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i)
        if (passes(leaves_[cellLeaves_[i]])) scratch_.push_back(cellLeaves_[i]);
    }
  // A leaf spanning several squares is met in each. Lists 4, 9 and 4, 7 become 4, 4, 7, 9 and then
  // 4, 7, 9, so each triangle is offered once, in the walk's order.
  std::sort(scratch_.begin(), scratch_.end());
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());
  // The loop reads scratch_ while the callback runs, so the callback must not start another query
  // on this grid.
  for (uint32_t i : scratch_) Offer(leaves_[i], callback);
  return true;
}

void GridMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                        const btVector3& aabbMax) const {
  // When Overlap returns false it has offered nothing, so the tree's pass can start afresh.
  if (grid && gQueryShortcutsUsed && grid->Overlap(aabbMin, aabbMax, *callback)) return;
  btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
}

// False means the mesh was not tested and result is unchanged, so the caller still has to run
// Bullet's own ray test.
bool RayTestMesh(const btCollisionObject& object, const MeshRayGrid& grid, const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result) {
  // The ray in the mesh's space, computed as Bullet's ray test computes it.
  const btTransform toLocal = object.getWorldTransform().inverse();
  BridgeCallback bridge(toLocal * from, toLocal * to, result, object);
  // Starting from the closest hit so far keeps triangles behind it from being reported.
  bridge.m_hitFraction = result.m_closestHitFraction;
  return grid.Cast(bridge.m_from, bridge.m_to, bridge);
}

}  // namespace fh::detail
