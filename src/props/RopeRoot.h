#pragma once
// A hanging rope or chain. The rope object's descendants are its visible links; when the rope
// is created each link gets a simulated twin (a small sphere body on a DistanceJoint3D hanging
// from the link above it, the first ones from the rope object) in one container shared by all
// ropes, and every frame each visible link takes its twin's pose. The twins start where their
// links are, so the rope hangs at once.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Core.h"

namespace fh {

class RopeRoot : public Component {
  FH_COMPONENT(RopeRoot)

 public:
  float RigidbodyMass = 1.0f;      // kg per link
  float ColliderRadius = 0.1f;     // m
  float JointSpring = 0.1f;
  float JointDamper = 5.0f;
  glm::vec3 RotationOffset{0.0f};  // degrees, applied after the twin's rotation
  glm::vec3 PositionOffset{0.0f};  // metres, world axes
  std::vector<Ref<Transform>> CopySource;       // the simulated twins
  std::vector<Ref<Transform>> CopyDestination;  // the visible links, in the same order
  static inline Ref<SceneObject> RigidBodyContainer;

  void OnCreate() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

 private:
  static constexpr float kStillMetres = 0.0005f;  // a twin that moved less keeps its link where it is
  void Visit(Transform* parent);
  std::vector<glm::vec3> copied_;  // each twin's position when its link last followed it
};

}  // namespace fh
