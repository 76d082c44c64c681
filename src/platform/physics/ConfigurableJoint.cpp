/*
 * Passes the three angle limits on to the physics world. The locked flag stays false, since it
 * would fix all angles whatever the limits say.
 */
#include "platform/physics/ConfigurableJoint.h"

#include "platform/core/Inspector.h"

namespace fh {

JointLimits ConfigurableJoint::Limits() const {
  JointLimits l;
  l.yawLimit = yawLimit;
  l.pitchLimit = pitchLimit;
  l.rollLimit = rollLimit;
  return l;
}

void ConfigurableJoint::Inspect(Inspector& in) {
  Joint::Inspect(in);
  in.Field("yawLimit", yawLimit);
  in.Field("pitchLimit", pitchLimit);
  in.Field("rollLimit", rollLimit);
}

}  // namespace fh
