#pragma once
// Bullet's raycast vehicle, with the wheel rays seeing every solid collision object (static
// ones too) but never triggers, the car's own body or the bodies jointed to it.
//
// The wheel rays of one update share one broadphase query (see WheelRaycaster::BeginBatch).
//
// The world updates it itself, just before each step rather than as an action after it: the
// wheel impulses then meet gravity in the same integration, so a car at rest reads zero
// velocity and may sleep. A sleeping or kinematic chassis is left alone, so impulses do not
// pile up on a body that is not integrated.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace fh {
class WheelCollider;
}

namespace fh::detail {

class WheelRaycaster final : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld* world, const btCollisionObject* self) : world_(world), self_(self) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  // The objects whose boxes reach into lo..hi, found with one broadphase query for all the
  // wheel rays of an update that fall inside it; until EndBatch.
  void BeginBatch(const btVector3& lo, const btVector3& hi);
  void EndBatch() { batched_ = false; }

  std::vector<const btCollisionObject*> ignored;  // bodies jointed to the vehicle

 private:
  void* CastThroughWorld(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result);
  void* CastThroughBatch(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result);

  btDynamicsWorld* world_;
  const btCollisionObject* self_;
  bool batched_ = false;
  btVector3 batchLo_, batchHi_;
  std::vector<btBroadphaseProxy*> batch_;
};

class WheelVehicle final : public btRaycastVehicle {
 public:
  WheelVehicle(btDynamicsWorld* world, btRigidBody* chassis);
  // A wheel hanging from point (chassis frame, from the centre of mass).
  void AddWheel(const btVector3& point, const WheelCollider& wheel);
  // Brings a wheel's settings and torques into Bullet for the next step; true when its motor
  // pushes. The spring and damper are per kg of chassis in Bullet.
  bool Apply(int index, const WheelCollider& wheel, float chassisMass, float dt);
  void Update(btScalar step);

  WheelRaycaster raycaster;
};

}  // namespace fh::detail
