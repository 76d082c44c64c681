/*
 * Describes the mesh shape from its current fields. The description holds a plain pointer and does
 * not own the mesh; this collider's own reference keeps it alive.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Inspector.h"

namespace fh {

ShapeDesc MeshCollider::DescribeShape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Mesh;
  d.center = center;
  d.mesh = mesh.get();
  d.convex = convex;
  return d;
}

void MeshCollider::Inspect(Inspector& in) {
  Collider::Inspect(in);
  in.Field("convex", convex);
  in.ReadOnly("triangleCount", mesh ? static_cast<int>(mesh->triangleCount()) : 0);
}

}  // namespace fh
