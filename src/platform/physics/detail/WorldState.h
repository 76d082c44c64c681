#pragma once
// Inside the physics world: the Bullet objects, the records of the components in the world,
// and the step (sync in, simulate, write back, report contacts). Internal to platform/physics.
//
// Sections of WorldState.cpp: set-up, registration, owners and colliders, bodies, wheels,
// joints, the step and write-back, queries. Shapes are made in ShapeBuilder.cpp, constraints
// in ConstraintBuilder.cpp, wheels in WheelVehicle.cpp, contact events in ContactEvents.cpp.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/detail/ContactEvents.h"
#include "platform/physics/detail/PairFilter.h"
#include "platform/physics/detail/Records.h"

namespace fh {
class Rigidbody;
class Collider;
class WheelCollider;
class Joint;
class Transform;
}  // namespace fh

namespace fh::detail {

struct WorldState {
  WorldState();
  ~WorldState();

  // Registration (from the components' OnEnable / OnDisable).
  void Add(Rigidbody* rb);
  void Remove(Rigidbody* rb);
  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(WheelCollider* w);
  void Remove(WheelCollider* w);
  void Add(Joint* j);
  void Remove(Joint* j);

  void Sync();
  void Step(float dt);
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, bool hitTriggers,
               RaycastHit* hit);
  void SetGravity(glm::vec3 g);
  bool LayersCollide(int a, int b) const;
  void SetLayerCollision(int a, int b, bool collide);

  // Object pose <-> Bullet centre-of-mass transform.
  static btTransform ObjectToBullet(glm::vec3 pos, glm::quat rot, glm::vec3 com);
  static void BulletToObject(const btTransform& t, glm::vec3 com, glm::vec3& pos, glm::quat& rot);

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::array<uint32_t, 32> layerMatrix;  // bit j of entry i: layers i and j collide
  std::unique_ptr<PairFilter> filter;
  glm::vec3 gravity = Physics::kDefaultGravity;
  int64_t stepCount = 0;

  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<std::unique_ptr<ColliderRec>> colliders;
  std::vector<std::unique_ptr<WheelRec>> wheels;
  std::vector<std::unique_ptr<JointRec>> joints;
  bool ownersDirty = true;  // a body, collider or wheel came or went: owners must be found again
  bool depthsDirty = true;
  uint64_t nextColliderId = 1;
  ContactEvents contacts;

 private:
  // Bodies and colliders.
  void AssignWheelOwners();
  BodyRec* FindOwner(const Transform* t) const;
  void SyncCollider(ColliderRec& c, bool recheckOwner);
  bool StoodStill(ColliderRec& c);
  void DetachCollider(ColliderRec& c);
  void AttachCollider(ColliderRec& c, BodyRec* owner);
  void UpdateStandalonePose(ColliderRec& c);
  void WakeBodiesNear(const btCollisionObject& object);
  void SyncBody(BodyRec& b);
  void RebuildCompound(BodyRec& b);
  void ApplyMassAndMode(BodyRec& b);
  void ApplyTeleport(BodyRec& b);
  void AddBodyToWorld(BodyRec& b);
  void RemoveBodyFromWorld(BodyRec& b);
  // A point or rotation of a transform at or below the body, in the body's axes (metres, not
  // counting the centre of mass).
  glm::vec3 LocalInBody(const BodyRec& b, const Transform* t, glm::vec3 localPoint) const;
  glm::quat RotationInBody(const BodyRec& b, const Transform* t) const;
  btTransform ChildTransform(const BodyRec& b, const ColliderRec& c) const;
  // Wheels and joints.
  void SyncWheels(BodyRec& b, float dt);
  void RebuildVehicle(BodyRec& b);
  void SyncJoint(JointRec& j);
  void DestroyConstraint(JointRec& j);
  void BuildConstraint(JointRec& j, BodyRec* a, BodyRec* b);
  void DropJointsOf(BodyRec& b);
  void RefreshIgnoredWheelBodies();
  // The step.
  void ApplyDrag(float dt);
  void WriteBack();
  void FollowTriggers();
  void RecordVersions();
  void ComputeDepths();
};

}  // namespace fh::detail
