#pragma once
// A body the physics world moves. Its colliders are the Collider components on its own object
// and on child objects that have no Rigidbody of their own. The plain fields below are read at
// every physics step (0.02 s of game time), so a change takes effect at the next step; the
// operations act on the simulated body at once.
//
// The transform and the body stay in sync both ways: after each step a dynamic body writes its
// pose to the transform; a transform moved by game code (position, rotation, parent) moves the
// body at the next step, keeping its velocity. A kinematic body follows its transform, is never
// pushed, and still meets triggers and dynamic bodies.
//
// Disabling the component (or deactivating its object) takes the body out of the world.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "platform/core/Component.h"

namespace fh {

namespace detail {
struct WorldState;
struct BodyRec;
}  // namespace detail

enum class ForceMode {
  Force,           // N, spread over the step
  Impulse,         // N·s, at once
  Acceleration,    // m/s², mass ignored
  VelocityChange,  // m/s, mass ignored
};

// Bits of Rigidbody::constraints.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 1 << 1;
  static constexpr int FreezePositionY = 1 << 2;
  static constexpr int FreezePositionZ = 1 << 3;
  static constexpr int FreezeRotationX = 1 << 4;
  static constexpr int FreezeRotationY = 1 << 5;
  static constexpr int FreezeRotationZ = 1 << 6;
  static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody final : public Component {
  FH_COMPONENT(Rigidbody)

 public:
  float mass = 1.0f;          // kg, above 0
  float drag = 0.0f;          // 1/s: each step velocity *= 1 / (1 + drag * step)
  float angularDrag = 0.05f;  // 1/s, the same rule for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;  // entering kinematic mode zeroes both velocities
  int constraints = RigidbodyConstraints::None;
  float maxAngularVelocity = 7.0f;  // rad/s

  // Velocity of the centre of mass, m/s, world axes. Before the body is in the world the value
  // is kept and applied when it enters.
  glm::vec3 velocity() const;
  void set_velocity(glm::vec3 v);
  glm::vec3 angularVelocity() const;  // rad/s, world axes
  void set_angularVelocity(glm::vec3 w);

  // Pose of the object (not of the centre of mass). Setting it moves the transform too.
  glm::vec3 position() const;
  void set_position(glm::vec3 p);
  glm::quat rotation() const;
  void set_rotation(glm::quat q);

  // Centre of mass in the object's local space: the volume-weighted centre of the colliders
  // unless set explicitly.
  glm::vec3 centerOfMass() const;
  void set_centerOfMass(glm::vec3 local);
  void ResetCenterOfMass();
  glm::vec3 worldCenterOfMass() const;

  // Stops the body (both velocities zero) and lets it rest until something touches or moves it.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(glm::vec3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
  // Velocity of a world point fixed to the body, m/s.
  glm::vec3 GetPointVelocity(glm::vec3 worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& in) override;

 private:
  friend struct detail::WorldState;
  detail::BodyRec* rec_ = nullptr;  // set while the body is in the world
  glm::vec3 pendingVelocity_{0.0f};
  glm::vec3 pendingAngularVelocity_{0.0f};
  std::optional<glm::vec3> manualCenterOfMass_;
};

}  // namespace fh
