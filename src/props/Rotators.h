#pragma once
// The small turning decorations of the levels: sky domes, wind turbines, rotors and props.
// Each turns its own object; they differ only in axis and clock.
#include <glm/vec3.hpp>

#include "platform/core/Core.h"

namespace fh {

// Turns about its own z axis by speed x frame time degrees each frame (sky domes).
class SkyRotate : public Component {
  FH_COMPONENT(SkyRotate)
 public:
  float speed = 0.0f;  // degrees per second
  void OnFrame() override;
  void Inspect(Inspector& in) override;
};

// Turns about its own x axis by speed x frame time degrees each frame (wind turbine blades).
class WindRotate : public Component {
  FH_COMPONENT(WindRotate)
 public:
  float speed = 0.0f;  // degrees per second
  void OnFrame() override;
  void Inspect(Inspector& in) override;
};

// Turns about the world axes by the three angles every frame, whatever the frame time.
class Rotate : public Component {
  FH_COMPONENT(Rotate)
 public:
  float xAngle = 0.0f, yAngle = 0.0f, zAngle = 0.0f;  // degrees per frame
  void OnFrame() override;
  void Inspect(Inspector& in) override;
};

// Starts from the identity when enabled, then turns about its own axes on each physics step.
class SimpleRotator : public Component {
  FH_COMPONENT(SimpleRotator)
 public:
  float rotationSpeed = 10.0f;
  glm::vec3 direction{0.0f};  // degrees per second per unit of rotationSpeed, per local axis
  void OnEnable() override;
  void OnPhysicsStep() override;
  void Inspect(Inspector& in) override;
};

// Turns centerpoint about the vertical axis through the world origin, 20 degrees per second.
class RotorsRotate : public Component {
  FH_COMPONENT(RotorsRotate)
 public:
  static constexpr float kDegreesPerSecond = 20.0f;
  Ref<Transform> centerpoint;
  void OnFrame() override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
