#pragma once
// A triangle mesh shape: static roads and terrain. On a moving body only its convex hull can
// be simulated, so such a collider needs `convex` set (it is skipped with a log line otherwise).
#include "platform/physics/Collider.h"

namespace fh {

class MeshCollider final : public Collider {
  FH_COMPONENT(MeshCollider)

 public:
  TriangleMeshPtr mesh;  // may be null: no shape
  bool convex = false;

  ShapeDesc DescribeShape() const override;
  TriangleMeshPtr sharedMesh() const override { return mesh; }
  void Inspect(Inspector& in) override;
};

}  // namespace fh
