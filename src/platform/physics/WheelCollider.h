#pragma once
// A wheel of a vehicle: a suspension ray cast down from the wheel's hard point (its object's
// position plus `center`) along the body's down axis, with a spring, a damper and tyre
// friction. It needs a Rigidbody on its object or above it; every wheel of one body forms one
// raycast vehicle in the physics world. Wheels meet static and moving colliders, never
// triggers and never their own body or bodies jointed to it.
//
// Torques are read at every physics step. Motor torque pushes along the wheel's heading; a
// brake torque wins over the motor on the same wheel.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace fh {

class Collider;

namespace detail {
struct WorldState;
struct WheelRec;
}  // namespace detail

struct JointSpring {
  float spring = 35000.0f;  // N per metre of compression
  float damper = 4500.0f;   // N per m/s of suspension speed
  void Inspect(Inspector& in);
};

struct WheelHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float force = 0;  // N, suspension force pressing the wheel down
  Collider* collider = nullptr;
};

class WheelCollider final : public Component {
  FH_COMPONENT(WheelCollider)

 public:
  glm::vec3 center{0.0f};           // hard point offset in the object's local space
  float radius = 0.5f;              // m
  float suspensionDistance = 0.3f;  // m of travel below the hard point; the spring is slack at full extension
  JointSpring suspensionSpring;
  float friction = 1.0f;             // tyre grip coefficient (force limit = load x friction)
  float rollingResistance = 0.015f;  // rolling force = load x this, against the wheel's motion
  float rollInfluence = 0.1f;        // 1: side grip acts at the ground (rolls the body); 0: at the centre of mass

  float motorTorque = 0;  // N·m, positive drives forward
  float brakeTorque = 0;  // N·m, at least 0
  float steerAngle = 0;   // degrees about the body's up axis, positive turns right

  bool isGrounded() const;
  float rpm() const;  // wheel turns per minute, positive rolling forward
  // Where the wheel is drawn: on the ground (or fully extended in the air), turned by the
  // steering and rolled by the distance travelled.
  void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
  bool GetGroundHit(WheelHit& hit) const;

  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& in) override;

 private:
  friend struct detail::WorldState;
  detail::WheelRec* rec_ = nullptr;  // set while the wheel is in the world
};

}  // namespace fh
