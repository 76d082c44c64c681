#pragma once
// A ball joint with separately limited angles: the trailer hitch (yaw free, pitch and roll
// limited), measured in this body's axes at the moment the joint forms.
#include "platform/physics/Joint.h"

namespace fh {

class ConfigurableJoint final : public Joint {
  FH_COMPONENT(ConfigurableJoint)

 public:
  float yawLimit = 180.0f;   // degrees either way; 180 or more is free
  float pitchLimit = 20.0f;  // degrees either way
  float rollLimit = 12.0f;   // degrees either way

  JointLimits Limits() const override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
