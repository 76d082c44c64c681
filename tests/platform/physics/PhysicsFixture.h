/*
 * Supplies the set-up, clock, box builders and event recorder that the physics tests share. A test
 * builds objects, calls Advance to run frames, then reads bodies or probes. Objects live in the
 * engine, so the reset after each test removes them and pointers to them must not be kept.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace fh::test {

// A clean engine and physics world per test; frames of 1/60 s like a headless run.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Physics::Init();
  }
  void TearDown() override { Engine::Get().Reset(); }

  // Runs whole frames until real time has moved on by the given seconds, so it also ends when the
  // time scale is 0. The 1e-9 keeps rounding from adding a frame: 0.5 s at 0.02 s is 25 frames. A
  // remainder costs a full frame, and dt must be above zero.
  static void Advance(double seconds, double dt = 1.0 / 60.0) {
    const double end = Time::realTimeSinceStart + seconds - 1e-9;
    while (Time::realTimeSinceStart < end) Engine::Get().Frame(dt);
  }

  static SceneObject* StaticBox(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false) {
    SceneObject* go = SceneObject::Create(name);
    go->transform()->set_position(pos);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
  }

  // Returns the body, not the object; reach the object through sceneObject().
  static Rigidbody* DynamicBox(const std::string& name, glm::vec3 pos, glm::vec3 size, float mass = 1) {
    SceneObject* go = SceneObject::Create(name);
    go->transform()->set_position(pos);
    go->AddComponent<BoxCollider>()->size = size;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
  }

  // The box is 1 m thick and centred at -0.5, which puts its top at y = 0.
  static SceneObject* Ground() { return StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200}); }
};

// Counts the trigger and collision events its object hears, and what they named.
class ContactProbe : public Component {
  FH_COMPONENT(ContactProbe)
 public:
  int enters = 0, exits = 0, collisions = 0;
  // Trigger enters and collisions share this list; exits add nothing.
  std::vector<std::string> others;  // names of the other objects, in order
  Collision lastCollision;
  void OnTriggerEnter(Collider& other) override {
    ++enters;
    others.push_back(other.sceneObject()->name);
  }
  void OnTriggerExit(Collider&) override { ++exits; }
  void OnCollisionEnter(const Collision& c) override {
    ++collisions;
    others.push_back(c.sceneObject->name);
    lastCollision = c;
  }
};

}  // namespace fh::test
