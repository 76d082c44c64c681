#pragma once
// Ready-made physics for the game's vehicles, for content builders, tests and benchmarks: a
// tractor truck on six wheels, a tanker trailer on a ball hitch, and a traffic car. Each adds
// components to the given object and appends its own children (colliders and wheels) after
// the existing ones, so a scene's child indices stay as the content made them; those children
// take the vehicle's tag and layer, so set them first. Sizes are in metres in the object's
// local space; the object's origin sits on the ground.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace fh {

class ConfigurableJoint;
class SceneObject;
class Rigidbody;
class VehicleController;

struct TruckRigSpec {
  float mass = 3400.0f;  // kg
  glm::vec3 chassisSize{2.4f, 0.8f, 7.0f};
  glm::vec3 chassisCenter{0.0f, 1.1f, 0.0f};
  glm::vec3 cabSize{2.4f, 1.8f, 2.0f};
  glm::vec3 cabCenter{0.0f, 2.4f, 2.4f};
  glm::vec3 centerOfMass{0.0f, 0.8f, 0.3f};  // low, for a truck that stays on its wheels
  float wheelRadius = 0.5f;
  float track = 2.0f;  // between left and right wheel centres
  float frontAxleZ = 2.5f;
  std::vector<float> rearAxlesZ{-1.5f, -2.8f};
  float suspensionTravel = 0.35f;
  glm::vec3 hitch{0.0f, 1.5f, -2.0f};  // where the trailer's kingpin rides
};

struct TrailerRigSpec {
  float mass = 8000.0f;        // kg, a loaded tanker
  float kingpinHeight = 1.5f;  // the origin (kingpin) above the ground
  glm::vec3 bodySize{2.5f, 2.4f, 11.0f};
  glm::vec3 bodyCenter{0.0f, 1.3f, -5.0f};  // from the kingpin
  std::vector<float> axlesZ{-8.0f, -9.3f};
  float track = 2.2f;
  float wheelRadius = 0.5f;
  float suspensionTravel = 0.35f;
  float spring = 160000.0f;  // N/m per wheel
  float damper = 16000.0f;   // N·s/m per wheel
};

struct TrafficCarRigSpec {
  float mass = 1200.0f;
  glm::vec3 size{1.8f, 1.3f, 4.2f};
  float wheelRadius = 0.35f;
  float track = 1.6f;
  float suspensionTravel = 0.25f;
  float spring = 50000.0f;  // N/m per wheel
  float damper = 4000.0f;   // N·s/m per wheel
};

// Rigidbody, "Chassis" and "Cab" colliders, wheels "WheelFL", "WheelFR", "WheelRL1", ... and a
// VehicleController (front wheels steer, rear wheels drive and hold the handbrake).
VehicleController* AddTruckRig(SceneObject* truck, const TruckRigSpec& spec = {});
// Rigidbody, a "Body" collider, wheels "WheelL1", "WheelR1", ... and the hitch joint at the
// origin; the caller connects the joint to the truck.
ConfigurableJoint* AddTrailerRig(SceneObject* trailer, const TrailerRigSpec& spec = {});
// Rigidbody, a box collider on the car itself and the two driven wheels "WCL" and "WCR" at
// mid-length, as the traffic followers drive them. The body never rotates by itself: its
// driver turns it by setting its rotation every frame.
Rigidbody* AddTrafficCarRig(SceneObject* car, const TrafficCarRigSpec& spec = {});

}  // namespace fh
