#pragma once
// The ray callback of Physics.Raycast: the closest solid or trigger collider on a layer of the
// mask, found per compound child, with boxes answered exactly (see RayBox.h) and static meshes
// through their grids (see MeshRayGrid.h).
#include <btBulletDynamicsCommon.h>

#include "platform/physics/detail/Records.h"

namespace fh::detail {

struct QueryRayCallback final : btCollisionWorld::RayResultCallback {
  QueryRayCallback(const btVector3& rayFrom, const btVector3& rayTo, int mask, bool triggers);

  bool Accepts(const ColliderRec* c) const;
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;

  btVector3 from, to;
  int layerMask;
  bool hitTriggers;
  ColliderRec* hit = nullptr;
  btVector3 normal{0, 0, 0};
};

}  // namespace fh::detail
