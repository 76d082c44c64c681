/*
 * Enters the joint into the physics world when enabled and takes it out when disabled. What the
 * joint allows comes from the derived class through Limits; the fields here cover the connection.
 */
#include "platform/physics/Joint.h"

#include "platform/core/Inspector.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace fh {

void Joint::OnEnable() { PhysicsWorld::Get().Add(this); }
void Joint::OnDisable() { PhysicsWorld::Get().Remove(this); }

void Joint::Inspect(Inspector& in) {
  in.Field("connectedBody", connectedBody);
  in.Field("anchor", anchor);
  in.Field("connectedAnchor", connectedAnchor);
  in.Field("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
  in.Field("enableCollision", enableCollision);
}

}  // namespace fh
