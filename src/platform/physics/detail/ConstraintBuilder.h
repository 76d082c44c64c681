#pragma once
// Makes the Bullet constraint of a joint from the poses its bodies have now.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/Joint.h"
#include "platform/physics/detail/Records.h"

namespace fh::detail {

// b null: the joint holds body a to the world. Fills in joint.connectedAnchor when it is
// configured automatically.
std::unique_ptr<btTypedConstraint> MakeConstraint(Joint& joint, const BodyRec& a, const BodyRec* b);

}  // namespace fh::detail
