#pragma once
// Contacts of a body (a compound of convex shapes) against a static triangle mesh, as Bullet's
// compound algorithm finds them, skipping its work when it would find nothing. A truck or a car
// rides on wheel rays: its boxes hover over the ground mesh, which spans the level, so every
// step Bullet tests each box against the mesh only to find no triangle near it. When no box
// holds a contact point, no box's algorithm is to be made or dropped, and no leaf of the mesh's
// tree reaches the box around the whole body, Bullet's pass would change nothing, and the step
// leaves it out. Otherwise Bullet's own pass runs.
//
// The grid answers whether a box is clear of leaves. A clear box a little larger than the body
// is kept, so while the body moves inside it the next steps need no look at the grid.
#include <vector>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

namespace fh::detail {

class MeshRayGrid;

class CompoundMeshAlgorithm final : public btCompoundCollisionAlgorithm {
 public:
  using btCompoundCollisionAlgorithm::btCompoundCollisionAlgorithm;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;

  // Makes the configuration's pool slots large enough for this algorithm.
  static void Configure(btDefaultCollisionConstructionInfo& info);
  // Puts the algorithm in place of Bullet's for compounds against triangle meshes, both ways.
  static void Register(btCollisionDispatcher& dispatcher);

 private:
  template <bool kSwapped>
  struct CreateFunc;
  struct Child {
    const btCollisionShape* shape;
    btTransform pose;  // in the compound
  };

  // True when Bullet's pass is known to add, refresh, make and drop nothing.
  bool NothingToDo(const btCollisionObjectWrapper& compound, const btCollisionObjectWrapper& mesh,
                   const btManifoldResult& result);
  // The box around the children's boxes in the compound's space (centre, half extents), worked
  // out again when a child moved. False when a child is not convex.
  bool LocalBox(const btCompoundShape& compound);
  // The mesh's box in the world and whether it is turned, worked out again when it moved.
  void MeshBox(const btCollisionShape& mesh, const btTransform& pose);
  // Whether no leaf reaches the box lo..hi (mesh space), keeping a larger clear box if found.
  bool Clear(const MeshRayGrid& grid, const btVector3& lo, const btVector3& hi);

  std::vector<Child> children_;
  btVector3 localCentre_{0, 0, 0}, localHalf_{0, 0, 0};
  bool localKnown_ = false;
  btTransform meshPose_;
  btVector3 meshLo_{0, 0, 0}, meshHi_{0, 0, 0};
  bool meshKnown_ = false;
  bool meshTurned_ = false;
  btVector3 clearLo_{0, 0, 0}, clearHi_{0, 0, 0};  // mesh space; no leaf reaches it
  bool clearKnown_ = false;
};

}  // namespace fh::detail
