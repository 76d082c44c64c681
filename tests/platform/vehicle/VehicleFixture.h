/*
 * Gives the vehicle tests a fresh engine, a flat road and helpers that build trucks, trailers and
 * pedals. SetUp binds the controller to two static settings of the fixture, so a test changes
 * direction or control mode by assigning to them. Truck has to come before Trailer or any use of
 * gas, and Drive then moves the scene on in fixed steps.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleRig.h"

namespace fh::test {

// A clean engine with a flat road, and the drive panel's class-wide settings as the test's own.
class VehicleTest : public ::testing::Test {
 protected:
  // These are static so that their addresses stay valid while the controller holds them; SetUp
  // puts the values back because they outlive a single test.
  static inline int localType = VehicleController::kForward;
  static inline std::string controlType = "Buttons";

  void SetUp() override {
    Engine::Get().Reset();
    Physics::Init();
    VehicleInput::Reset();
    VehicleController::save = 0;
    VehicleController::beforeEngineToggle = nullptr;
    localType = VehicleController::kForward;
    controlType = "Buttons";
    VehicleController::BindDriveSettings(&localType, &controlType);
    SceneObject* road = SceneObject::Create("Road");
    // The box is 1 m thick and centred at -0.5, which puts the road surface at y = 0. It reaches
    // 2000 m from the origin along x and z.
    road->transform()->set_position({0, -0.5f, 0});
    road->AddComponent<BoxCollider>()->size = {4000, 1, 4000};
  }
  void TearDown() override {
    Engine::Get().Reset();
    VehicleController::BindDriveSettings(nullptr, nullptr);
    VehicleInput::Reset();
  }

  // Runs 0.02 s frames (one physics step each) for the given game time.
  static void Drive(double seconds) {
    // Adding 0.5 rounds to the nearest frame. Plain truncation could drop a frame when the
    // division lands just under a whole number; 0.14 s gives 7 frames.
    for (int i = 0, n = static_cast<int>(seconds / 0.02 + 0.5); i < n; ++i) Engine::Get().Frame(0.02);
  }

  VehicleController* Truck(float mass, float maxspeed, glm::vec3 at = {0, 0, 0}) {
    SceneObject* go = SceneObject::Create("Truck");
    go->tag = "Player";
    go->transform()->set_position(at);
    TruckRigSpec spec;
    spec.mass = mass;
    VehicleController* v = AddTruckRig(go, spec);
    v->maxspeed = maxspeed;
    gas = Pedal(go, "Gas");
    v->gasPedalUI = gas;
    return v;
  }

  Rigidbody* Trailer(VehicleController* truck, float mass = 8000) {
    SceneObject* go = SceneObject::Create("Trailer");
    // The hitch is given in the truck's own space, so TransformPoint takes it to the world, and
    // the trailer starts with its origin on the hitch wherever the truck stands.
    go->transform()->set_position(truck->transform()->TransformPoint(TruckRigSpec{}.hitch));
    go->transform()->SetParent(truck->transform());
    TrailerRigSpec spec;
    spec.mass = mass;
    // Ties the trailer's joint to the truck's body; parenting alone would not make the two
    // rigidbodies pull on each other.
    AddTrailerRig(go, spec)->connectedBody = truck->rigidbody();
    return go->GetComponent<Rigidbody>();
  }

  static OnScreenInput* Pedal(SceneObject* owner, const std::string& name) {
    SceneObject* go = SceneObject::Create(name);
    go->transform()->SetParent(owner->transform(), false);
    return go->AddComponent<OnScreenInput>();
  }

  // Degrees from the +z axis, positive towards +x, which is to the right: a forward of (1, 0, 1)
  // gives 45. Only the horizontal part counts, so pitch hardly matters.
  static float Heading(const VehicleController* v) {
    const glm::vec3 f = v->transform()->forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  // The pedal of the truck built last, and null until Truck has been called.
  OnScreenInput* gas = nullptr;
};

}  // namespace fh::test
