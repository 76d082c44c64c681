#pragma once
// What a new contact reports to OnCollisionEnter: the other side of the touch.
#include <glm/vec3.hpp>
#include <vector>

namespace fh {

class Collider;
class SceneObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  glm::vec3 point{0.0f};   // world position of the touch
  glm::vec3 normal{0.0f};  // unit, pointing from the other collider towards this one
  float separation = 0;    // metres; negative while penetrating
};

struct Collision {
  SceneObject* sceneObject = nullptr;  // the other body's object, or the other collider's without a body
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body; null for a static collider
  Transform* transform = nullptr;    // sceneObject's transform
  glm::vec3 relativeVelocity{0.0f};  // m/s: this side's velocity minus the other's at first touch
  std::vector<ContactPoint> contacts;
};

}  // namespace fh
