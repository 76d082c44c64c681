#pragma once
// The shape of an object for the physics world. A collider moves with the nearest Rigidbody on
// its object or above it; without one it is static (roads, walls, zones). A trigger collider
// does not block: it reports OnTriggerEnter / OnTriggerExit when another collider starts or
// stops overlapping it, provided at least one of the two moves with a body. Solid colliders
// report OnCollisionEnter when they start touching and a dynamic body is involved. Both go to
// the behaviours of each collider's object and of its body's object, once per other body
// (see detail/ContactEvents.h).
//
// The fields are read at every physics step; disabling the component or deactivating its
// object removes the shape (with no exit event).
#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/TriangleMesh.h"

namespace fh {

class Rigidbody;

namespace detail {
struct WorldState;
struct ColliderRec;
}  // namespace detail

// What a collider looks like, in its object's unscaled local space.
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box: full edge lengths
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule: total, caps included
  int direction = 1;     // capsule axis: 0 X, 1 Y, 2 Z
  const TriangleMesh* mesh = nullptr;
  bool convex = false;  // mesh: use its convex hull (needed on a moving body)
  bool operator==(const ShapeDesc&) const = default;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};   // offset of the shape in the object's local space
  float friction = 0.6f;    // contact friction coefficient
  float bounciness = 0.0f;  // restitution 0..1

  // The body this collider moves with, or null when static.
  Rigidbody* attachedRigidbody() const;
  // Identifies the shape while it is in the world; 0 outside it, and new each time it enters.
  uint64_t physicsId() const;

  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& in) override;

  virtual ShapeDesc DescribeShape() const = 0;
  virtual TriangleMeshPtr sharedMesh() const { return nullptr; }

 protected:
  Collider() = default;

 private:
  friend struct detail::WorldState;
  detail::ColliderRec* rec_ = nullptr;  // set while the shape is in the world
};

}  // namespace fh
