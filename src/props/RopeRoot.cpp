/*
 * Builds a simulated twin for each descendant of the rope object, then copies the twins' poses
 * back to the visible links every frame. Visit fills CopySource and CopyDestination in step, so
 * one index names a twin and its link in both. The joints hang from the visible links, so each
 * frame's copy also feeds the next physics step.
 */
#include "props/RopeRoot.h"

#include <limits>

#include <glm/geometric.hpp>

#include "platform/core/Inspector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "props/DistanceJoint3D.h"
#include "props/PropTags.h"

namespace fh {

void RopeRoot::OnCreate() {
  // Static, so the first rope creates the container and later ones reuse it.
  if (!RigidBodyContainer) RigidBodyContainer = SceneObject::Create(props::kRopeContainerName);
  CopySource.clear();
  CopyDestination.clear();
  Visit(transform());
}

// Depth first, with a link recorded before its descendants. OnFrame therefore places a parent
// before its children, and a child's own copy then overrides the movement it inherited.
void RopeRoot::Visit(Transform* parent) {
  for (int i = 0; i < parent->childCount(); ++i) {
    Transform* link = parent->GetChild(i);
    SceneObject* twin = SceneObject::Create(link->sceneObject()->name);
    twin->transform()->SetParent(RigidBodyContainer->transform(), false);
    twin->transform()->set_position(link->position());
    twin->transform()->set_rotation(link->rotation());
    auto* body = twin->AddComponent<Rigidbody>();
    body->useGravity = true;
    body->isKinematic = false;
    body->constraints = RigidbodyConstraints::FreezeRotation;
    body->mass = RigidbodyMass;
    twin->AddComponent<SphereCollider>()->radius = ColliderRadius;
    auto* joint = twin->AddComponent<DistanceJoint3D>();
    joint->ConnectedRigidbody = parent;
    joint->DetermineDistanceOnStart = false;
    joint->Spring = JointSpring;
    joint->Damper = JointDamper;
    // The link's length is its world distance from the parent as placed, so the rope keeps its
    // modelled spacing.
    joint->Distance = glm::distance(parent->position(), link->position());
    CopySource.emplace_back(twin->transform());
    CopyDestination.emplace_back(link);
    Visit(link);
  }
}

void RopeRoot::OnFrame() {
  const glm::quat offset = EulerToQuat(RotationOffset);
  // New entries start at infinity, so the first comparison always exceeds the threshold and each
  // link is copied at least once.
  copied_.resize(CopySource.size(), glm::vec3(std::numeric_limits<float>::infinity()));
  for (size_t i = 0; i < CopySource.size() && i < CopyDestination.size(); ++i) {
    Transform* from = CopySource[i].get();
    Transform* to = CopyDestination[i].get();
    if (!from || !to) continue;
    // A link at rest is left alone: the links are nested, so moving one moves all below it.
    const glm::vec3 at = from->position();
    // Measured from the last copied position, not the last frame, so slow drift adds up: at 0.0002
    // m per frame, the third frame (0.0006 m) triggers a copy.
    if (glm::distance(at, copied_[i]) < kStillMetres) continue;
    copied_[i] = at;
    to->set_position(at + PositionOffset);
    to->set_rotation(from->rotation() * offset);
  }
}

void RopeRoot::Inspect(Inspector& in) {
  in.Field("RigidbodyMass", RigidbodyMass);
  in.Field("ColliderRadius", ColliderRadius);
  in.Field("JointSpring", JointSpring);
  in.Field("JointDamper", JointDamper);
  in.Field("RotationOffset", RotationOffset);
  in.Field("PositionOffset", PositionOffset);
  in.ReadOnly("links", static_cast<int>(CopySource.size()));
}

}  // namespace fh
