/*
 * Builds the physics of a truck, a trailer and a traffic car on an object the caller supplies.
 * Each rig adds a Rigidbody first, then box and wheel colliders through shared helpers, and
 * returns the component the caller goes on to work with. A build scope stays open for the whole
 * function, so that components wake only when the rig is complete.
 */
#include "platform/vehicle/VehicleRig.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleController.h"

namespace fh {
namespace {

constexpr float kRestFraction = 0.75f;  // hard points leave this much of the travel below them

// Parts take the vehicle's tag and layer: a zone that checks the tag of the collider it meets
// ("Player") sees the vehicle's.
SceneObject* Child(SceneObject* parent, const std::string& name, glm::vec3 localPosition) {
  SceneObject* go = SceneObject::Create(name);
  go->tag = parent->tag;
  go->layer = parent->layer;
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->set_localPosition(localPosition);
  return go;
}

void AddBox(SceneObject* parent, const std::string& name, glm::vec3 center, glm::vec3 size) {
  Child(parent, name, center)->AddComponent<BoxCollider>()->size = size;
}

WheelCollider* AddWheel(SceneObject* parent, const std::string& name, glm::vec3 wheelCenter, float radius,
                        float travel) {
  // The collider sits at the top of the suspension, above the resting wheel centre. With a centre
  // at 0.5 and travel 0.35 it is placed at 0.7625: the wheel rests 0.2625 below it and can drop
  // 0.0875 further.
  const glm::vec3 hardPoint = wheelCenter + glm::vec3(0, travel * kRestFraction, 0);
  auto* w = Child(parent, name, hardPoint)->AddComponent<WheelCollider>();
  w->radius = radius;
  w->suspensionDistance = travel;
  return w;
}

}  // namespace

VehicleController* AddTruckRig(SceneObject* truck, const TruckRigSpec& spec) {
  Engine::BuildScope scope;  // the controller wakes once every wheel is there
  auto* rb = truck->AddComponent<Rigidbody>();
  rb->mass = spec.mass;
  rb->set_centerOfMass(spec.centerOfMass);
  AddBox(truck, "Chassis", spec.chassisCenter, spec.chassisSize);
  AddBox(truck, "Cab", spec.cabCenter, spec.cabSize);
  const float x = spec.track * 0.5f, r = spec.wheelRadius;
  AddWheel(truck, "WheelFL", {-x, r, spec.frontAxleZ}, r, spec.suspensionTravel);
  AddWheel(truck, "WheelFR", {x, r, spec.frontAxleZ}, r, spec.suspensionTravel);
  for (size_t i = 0; i < spec.rearAxlesZ.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    AddWheel(truck, "WheelRL" + n, {-x, r, spec.rearAxlesZ[i]}, r, spec.suspensionTravel);
    AddWheel(truck, "WheelRR" + n, {x, r, spec.rearAxlesZ[i]}, r, spec.suspensionTravel);
  }
  // No wheel list is passed: the controller finds this body's WheelColliders itself when it wakes,
  // as its `wheels` are empty.
  return truck->AddComponent<VehicleController>();
}

ConfigurableJoint* AddTrailerRig(SceneObject* trailer, const TrailerRigSpec& spec) {
  Engine::BuildScope scope;
  auto* rb = trailer->AddComponent<Rigidbody>();
  rb->mass = spec.mass;
  AddBox(trailer, "Body", spec.bodyCenter, spec.bodySize);
  // Heights count from the kingpin, not the ground: a radius of 0.5 and a kingpin at 1.5 put the
  // wheel centres at -1.0.
  const float x = spec.track * 0.5f, y = spec.wheelRadius - spec.kingpinHeight;
  for (size_t i = 0; i < spec.axlesZ.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    for (float side : {-x, x}) {
      WheelCollider* w = AddWheel(trailer, (side < 0 ? "WheelL" : "WheelR") + n, {side, y, spec.axlesZ[i]},
                                  spec.wheelRadius, spec.suspensionTravel);
      w->suspensionSpring.spring = spec.spring;
      w->suspensionSpring.damper = spec.damper;
      w->rollInfluence = 0.2f;
    }
  }
  return trailer->AddComponent<ConfigurableJoint>();
}

Rigidbody* AddTrafficCarRig(SceneObject* car, const TrafficCarRigSpec& spec) {
  Engine::BuildScope scope;
  auto* rb = car->AddComponent<Rigidbody>();
  rb->mass = spec.mass;
  rb->constraints = RigidbodyConstraints::FreezeRotation;  // its driver turns it by setting its rotation
  // The box starts a little above the ground so that the wheels carry the car. With a radius of
  // 0.35 the clearance is 0.28, and a box 1.3 high is centred at 0.93.
  const float clearance = spec.wheelRadius * 0.8f;
  auto* box = car->AddComponent<BoxCollider>();
  box->size = spec.size;
  box->center = {0, clearance + spec.size.y * 0.5f, 0};
  const float x = spec.track * 0.5f, r = spec.wheelRadius;
  for (const char* name : {"WCL", "WCR"}) {
    // The third letter of the name picks the side, so a renamed wheel must keep L or R there.
    WheelCollider* w = AddWheel(car, name, {name[2] == 'L' ? -x : x, r, 0}, r, spec.suspensionTravel);
    w->suspensionSpring.spring = spec.spring;
    w->suspensionSpring.damper = spec.damper;
  }
  return rb;
}

}  // namespace fh
