/*
 * Describes a capsule from its current fields and shows them after the shared collider fields. The
 * box size stays at its ShapeDesc default, unused here.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Inspector.h"

namespace fh {

ShapeDesc CapsuleCollider::DescribeShape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  d.direction = direction;
  return d;
}

void CapsuleCollider::Inspect(Inspector& in) {
  Collider::Inspect(in);
  in.Field("radius", radius);
  in.Field("height", height);
  in.Field("direction", direction);
}

}  // namespace fh
