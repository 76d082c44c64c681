#pragma once
// A soft rope link: on every physics step its body is put back at `Distance` from the connected
// transform and loses the part of its velocity along the link, then is damped. Gravity times
// `Spring` is added to the velocity before the along-link part is removed, so the link swings.
#include "platform/core/Core.h"

namespace fh {

class Rigidbody;

class DistanceJoint3D : public Component {
  FH_COMPONENT(DistanceJoint3D)

 public:
  Ref<Transform> ConnectedRigidbody;
  bool DetermineDistanceOnStart = true;
  float Distance = 0;   // metres
  float Spring = 0.1f;  // share of gravity added per step
  float Damper = 5.0f;  // 1/s
  Ref<fh::Rigidbody> Rigidbody;

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void Inspect(Inspector& in) override;
};

// Bleeds its body's motion: every physics step both velocities are scaled by 1 - Friction.
class FrictionJoint3D : public Component {
  FH_COMPONENT(FrictionJoint3D)

 public:
  float Friction = 0;  // 0 free .. 1 stopped
  Ref<fh::Rigidbody> Rigidbody;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
