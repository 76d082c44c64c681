#pragma once
// Short rays against a static triangle mesh, answered exactly as Bullet answers them but far
// cheaper. Bullet walks the mesh's whole tree for every ray, and a ground mesh spans the
// level: a wheel's one-metre ray passed a hundred nodes to reach its one triangle. The grid
// lists, for each square of the mesh's ground plan, the tree's leaves whose boxes reach into
// it, in the tree's order. A ray puts the leaves of the squares it crosses to the same test
// the walk puts a leaf to (its quantized box, then the ray against the box), and offers those
// that pass to Bullet's own triangle test in the same order. The walk reaches a leaf exactly
// when the leaf passes (a node's box holds its children's), so both offer the same triangles
// in the same order and find the same closest hit, ties included. The triangle test accepts
// points a little outside a triangle, and the walk's boxes decide which of those count: that
// is why the boxes are tested as the walk tests them rather than the triangles' own bounds.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace fh::detail {

class MeshRayGrid {
 public:
  // Null when the shape's tree is not one the grid can follow; rays then walk the tree.
  static std::unique_ptr<MeshRayGrid> Build(btBvhTriangleMeshShape& shape);

  // Offers callback every triangle that the segment from..to (in the mesh's own space) may
  // hit, in the tree's leaf order. False, having offered nothing, when the segment crosses too
  // many squares: walk the tree instead.
  bool Cast(const btVector3& from, const btVector3& to, btTriangleCallback& callback) const;
  // Offers callback every triangle whose leaf box overlaps the box lo..hi, as the tree's walk
  // for a box does (the contacts of a shape resting on the mesh). False, having offered
  // nothing, when the box covers too many squares.
  bool Overlap(const btVector3& lo, const btVector3& hi, btTriangleCallback& callback) const;
  // Whether Overlap (or the tree's walk) for the box lo..hi might offer any triangle. False only
  // when no leaf box overlaps it, and then false for every box inside it too; true also when
  // the box covers too many squares to tell.
  bool MayTouch(const btVector3& lo, const btVector3& hi) const;

  // For tests: how many triangles the grid lists (every triangle of the mesh).
  size_t triangleCount() const { return leaves_.size(); }

 private:
  struct Leaf {            // one triangle, in the tree's leaf order
    unsigned short lo[3];  // the tree's quantized box
    unsigned short hi[3];
    int part;
    int triangle;
  };
  struct Part {  // where Bullet reads a mesh part's triangles
    const unsigned char* vertices;
    int vertexStride;
    const unsigned char* indices;
    int indexStride;
    PHY_ScalarType indexType;
  };

  explicit MeshRayGrid(const btQuantizedBvh& tree) : tree_(tree) {}
  int Column(float x) const;
  int Row(float z) const;
  template <class Fn>
  void ForEachCell(Fn&& fn) const;  // fn(leaf, square) for every square each leaf's box reaches
  void Offer(const Leaf& leaf, btTriangleCallback& callback) const;
  // Offers, in leaf order, the leaves of the squares under the quantized box that pass.
  template <class Pass>
  bool OfferPassing(const unsigned short* lo, const unsigned short* hi, Pass&& passes,
                    btTriangleCallback& callback) const;

  const btQuantizedBvh& tree_;  // the shape's tree, owned by the shape
  std::vector<Part> parts_;
  btVector3 scaling_{1, 1, 1};
  std::vector<Leaf> leaves_;
  std::vector<btVector3> leafBounds_;       // per leaf, its box unquantized: lo, then hi
  float originX_ = 0, originZ_ = 0;         // corner of square (0, 0)
  float cell_ = 1;                          // square side, mesh units
  int columns_ = 0, rows_ = 0;              // squares along x and z
  std::vector<uint32_t> cellStart_;         // per square, into cellLeaves_; one more at the end
  std::vector<uint32_t> cellLeaves_;        // leaf indices, ascending within each square
  std::vector<unsigned short> cellTop_;     // per square, the highest quantized top of its leaves
  std::vector<unsigned short> cellBottom_;  // and the lowest quantized bottom (empty: the largest)
  mutable std::vector<uint32_t> scratch_;   // a ray's leaves when it crosses several squares
};

// A static triangle mesh whose contact queries go through its grid (set by the owner once the
// shape's tree is final).
class GridMeshShape final : public btBvhTriangleMeshShape {
 public:
  explicit GridMeshShape(btStridingMeshInterface* mesh) : btBvhTriangleMeshShape(mesh, true) {}
  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override;
  const MeshRayGrid* grid = nullptr;
};

// Whether the grids and the wheels' shared queries are used (PhysicsWorld::UseQueryShortcuts).
inline bool gQueryShortcutsUsed = true;

// Tests a world-space ray against a static mesh object with its grid, the way Bullet's ray
// test does for that object, reporting to result. False when the grid cannot answer it (the
// caller lets Bullet test the object instead).
bool RayTestMesh(const btCollisionObject& object, const MeshRayGrid& grid, const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result);

}  // namespace fh::detail
