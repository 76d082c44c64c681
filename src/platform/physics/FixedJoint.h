#pragma once
// Holds its body rigidly to the connected body (or to the world) in the relative pose the two
// have when the joint forms.
#include "platform/physics/Joint.h"

namespace fh {

class FixedJoint final : public Joint {
  FH_COMPONENT(FixedJoint)

 public:
  JointLimits Limits() const override {
    JointLimits l;
    l.locked = true;
    return l;
  }
};

}  // namespace fh
