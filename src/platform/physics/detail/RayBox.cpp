/*
 * Tests a ray in the box's own space by narrowing its span 0..1 to the part that lies between each
 * pair of opposite faces. The last pair entered gives the fraction and the normal, which is turned
 * back to world space; on a miss both outputs are left as they were.
 */
#include "platform/physics/detail/RayBox.h"

#include <cmath>

namespace fh::detail {

const btBoxShape* BoxOf(const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  return shape && shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(shape) : nullptr;
}

bool RayTestBox(const btCollisionObject& object, const btBoxShape& box, const btVector3& from, const btVector3& to,
                btScalar& fraction, btVector3& normal) {
  const btTransform inv = object.getWorldTransform().inverse();
  const btVector3 o = inv * from;
  const btVector3 d = inv.getBasis() * (to - from);
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = 0, exit = 1;
  int enterAxis = -1;
  btScalar enterSign = 0;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these faces would divide by nearly zero; it misses if it runs outside
    // them, and otherwise this axis sets no limit.
    if (std::abs(d[axis]) < SIMD_EPSILON) {
      if (std::abs(o[axis]) > half[axis]) return false;
      continue;
    }
    btScalar t0 = (-half[axis] - o[axis]) / d[axis];
    btScalar t1 = (half[axis] - o[axis]) / d[axis];
    btScalar sign = -1;  // entering through the negative face
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1;
    }
    // With half 1, a ray from x = -3 to x = 1 gives t0 = 2 / 4 = 0.5 and sign -1: a hit halfway,
    // normal -x.
    if (t0 > enter) {
      enter = t0;
      enterAxis = axis;
      enterSign = sign;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  if (enterAxis < 0) return false;  // the ray starts inside
  btVector3 local(0, 0, 0);
  local[enterAxis] = enterSign;
  normal = object.getWorldTransform().getBasis() * local;
  fraction = enter;
  return true;
}

}  // namespace fh::detail
