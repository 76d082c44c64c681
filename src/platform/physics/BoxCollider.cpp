/*
 * Describes a box from its current fields; radius, height, axis and mesh keep the ShapeDesc
 * defaults, which a box does not use.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Inspector.h"

namespace fh {

ShapeDesc BoxCollider::DescribeShape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  d.center = center;
  d.size = size;
  return d;
}

void BoxCollider::Inspect(Inspector& in) {
  Collider::Inspect(in);
  in.Field("size", size);
}

}  // namespace fh
