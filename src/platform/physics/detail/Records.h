#pragma once
// The physics world's bookkeeping: one record per component in the world, holding the Bullet
// objects made for it and the values last applied, so that each step only redoes what changed.
// Internal to platform/physics; includes Bullet.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/detail/MeshRayGrid.h"

namespace fh {
class Rigidbody;
class WheelCollider;
class Transform;
}  // namespace fh

namespace fh::detail {

struct BodyRec;
struct ColliderRec;
class WheelVehicle;

// What a Bullet collision object's user pointer leads back to.
struct ObjectTag {
  enum class Kind : uint8_t { Static, Body, Trigger };
  Kind kind = Kind::Static;
  BodyRec* body = nullptr;          // Body: the body; Trigger: the body it follows, or null
  ColliderRec* collider = nullptr;  // Static and Trigger: the collider
};

inline const ObjectTag* TagOf(const btCollisionObject* o) { return static_cast<const ObjectTag*>(o->getUserPointer()); }

struct ColliderRec {
  Collider* collider = nullptr;
  uint64_t id = 0;        // never reused: keys the contact pairs
  ShapeDesc desc;         // what the shape was built from
  glm::vec3 scale{1.0f};  // lossy scale the shape was built with
  bool isTrigger = false;
  bool buildFailed = false;  // bad content, logged once; retried when the desc changes
  bool builtOnBody = false;  // the shape was made for a moving body
  TriangleMeshPtr mesh;      // kept alive while the shape points into it
  std::unique_ptr<btStridingMeshInterface> meshInterface;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshRayGrid> rayGrid;  // static triangle meshes: answers short rays
  float volume = 0;  // m³, for the automatic centre of mass

  BodyRec* owner = nullptr;                   // the body it moves with; null: static
  int childIndex = -1;                        // in the owner's compound (solid colliders only)
  std::unique_ptr<btCollisionObject> object;  // own object: static solids and every trigger
  ObjectTag tag;
  uint64_t seenVersion = 0;  // transform version last brought into the world
};

struct WheelRec {
  WheelCollider* wheel = nullptr;
  BodyRec* owner = nullptr;
  int index = -1;            // in the owner's vehicle
  uint64_t seenVersion = 0;  // transform version of the last hard point update
};

struct BodyRec {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  ObjectTag tag;
  std::vector<ColliderRec*> solids;    // compound children, by child index
  std::vector<ColliderRec*> triggers;  // trigger colliders following this body
  std::vector<WheelRec*> wheels;
  std::unique_ptr<WheelVehicle> vehicle;

  // Values last applied to Bullet.
  float mass = -1;
  bool kinematic = false;
  bool gravity = true;
  int constraints = -1;
  glm::vec3 com{0.0f};  // centre of mass in object space
  bool inWorld = false;
  bool shapeDirty = true;
  bool wheelsDirty = true;
  uint64_t seenVersion = 0;
  int depth = 0;                         // hierarchy depth: parents are written back first
  const Transform* parent = nullptr;     // the transform's parent when depth was worked out
  btVector3 stepStartVelocity{0, 0, 0};  // before the last step: impact speeds
  btVector3 stepStartAngularVelocity{0, 0, 0};
};

struct JointRec {
  Joint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyRec* a = nullptr;                 // the joint's own body
  BodyRec* b = nullptr;                 // the connected body; null: the world
  Rigidbody* builtConnected = nullptr;  // connectedBody when the constraint was made
  JointLimits builtLimits;
  glm::vec3 builtAnchor{0.0f};
  bool builtCollision = false;
  bool logged = false;  // the missing-body error was logged
};

}  // namespace fh::detail
