/*
 * Describes a sphere from its centre and unscaled radius, and adds the radius to the common
 * collider inspector fields.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Inspector.h"

namespace fh {

ShapeDesc SphereCollider::DescribeShape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  d.center = center;
  d.radius = radius;
  return d;
}

void SphereCollider::Inspect(Inspector& in) {
  Collider::Inspect(in);
  in.Field("radius", radius);
}

}  // namespace fh
