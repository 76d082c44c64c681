#pragma once
// A joint holds its object's Rigidbody to `connectedBody`, or to a fixed point in the world
// when that is null. The fields are read at every physics step; changing `connectedBody`
// re-forms the joint from the poses the two bodies have at that moment.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace fh {

class Rigidbody;

namespace detail {
struct WorldState;
struct JointRec;
}  // namespace detail

// How a joint constrains: linear axes are always locked; each angle may be free or limited.
struct JointLimits {
  bool locked = false;      // all angles fixed (a fixed joint)
  float yawLimit = 180.0f;  // degrees either way about the body's up axis; 180 or more is free
  float pitchLimit = 0.0f;  // degrees either way about the right axis
  float rollLimit = 0.0f;   // degrees either way about the forward axis
  bool operator==(const JointLimits&) const = default;
};

class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;              // null: held to the world
  glm::vec3 anchor{0.0f};                    // the joint point in this object's local space
  glm::vec3 connectedAnchor{0.0f};           // the same point in the connected object's local space
  bool autoConfigureConnectedAnchor = true;  // work connectedAnchor out when the joint forms
  bool enableCollision = false;              // let the two bodies collide with each other

  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& in) override;

  virtual JointLimits Limits() const = 0;

 protected:
  Joint() = default;

 private:
  friend struct detail::WorldState;
  detail::JointRec* rec_ = nullptr;
};

}  // namespace fh
