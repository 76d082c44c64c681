#pragma once
// An exact ray test against a box collision object. Bullet's convex cast loses precision on
// large boxes (a flat ground box of a few kilometres gives wrong normals and misses), so rays
// against boxes standing on their own are answered here instead.
#include <btBulletDynamicsCommon.h>

namespace fh::detail {

// The box shape of a standalone object, or null for any other shape.
const btBoxShape* BoxOf(const btCollisionObject& object);
// True when the ray from..to enters the box; fraction 0..1 along it and the unit normal of
// the face it enters. A ray that starts inside the box does not hit it.
bool RayTestBox(const btCollisionObject& object, const btBoxShape& box, const btVector3& from, const btVector3& to,
                btScalar& fraction, btVector3& normal);

}  // namespace fh::detail
