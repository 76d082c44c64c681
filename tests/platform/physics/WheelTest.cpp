/*
 * Builds vehicles from boxes with suspended wheels, steps the physics engine and checks where they
 * settle, how they move and whether joints hold. The fixtures place the bodies first, then hang
 * wheels on them, and the trailer is put at its hitch point before its joint is added. Tests then
 * write torque, steering or velocity, advance simulated time and compare poses with values worked
 * out by hand. Steering and torque stay set on a wheel until a test overwrites them.
 */
#include <cmath>

#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/WheelCollider.h"

namespace fh::test {
namespace {

// The position is set after parenting, so hardPoint is read in the body's own frame.
WheelCollider* AddWheel(SceneObject* body, glm::vec3 hardPoint, float radius, float travel, float spring, float damper) {
  SceneObject* go = SceneObject::Create("Wheel");
  go->transform()->SetParent(body->transform(), false);
  go->transform()->set_localPosition(hardPoint);
  auto* w = go->AddComponent<WheelCollider>();
  w->radius = radius;
  w->suspensionDistance = travel;
  w->suspensionSpring.spring = spring;
  w->suspensionSpring.damper = damper;
  return w;
}

// Heading about the vertical: +Z gives 0 and +X gives 90. It jumps between 180 and -180, so
// differences of two headings need WrapDegrees.
float Yaw(const Transform* t) {
  const glm::vec3 f = t->forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

// Brings a difference of headings into -180..180: -179 - 179 = -358 becomes 2.
float WrapDegrees(float d) {
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}

// A 1.2 t car on four wheels: hard points 0.8 m up, 0.3 m travel, 0.35 m wheels.
class CarTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Ground();
    car = DynamicBox("Car", {0, 0.05f, 0}, {1.8f, 0.6f, 4}, 1200);
    // The box's underside is 0.7 m above the car's origin, which settles about 0.25 m below the
    // road. That leaves some 0.45 m of clearance, so the wheels alone carry the weight.
    car->GetComponent<BoxCollider>()->center = {0, 1.0f, 0};
    for (float x : {-0.8f, 0.8f})
      for (float z : {-1.4f, 1.4f})
        wheels.push_back(AddWheel(car->sceneObject(), {x, 0.8f, z}, 0.35f, 0.3f, 30000, 3000));
  }
  Rigidbody* car = nullptr;
  std::vector<WheelCollider*> wheels;
};

TEST_F(CarTest, RestsOnItsSuspensionWithTheWheelsOnTheGround) {
  Advance(3.0);
  for (WheelCollider* w : wheels) {
    EXPECT_TRUE(w->isGrounded());
    glm::vec3 pos;
    glm::quat rot;
    w->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 0.35f, 0.02f) << "the wheel centre sits one radius above the road";
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, 1200 * 9.81f / 4, 150);
  }
  // Static sag: 2943 N on a 30 kN/m spring is 0.098 m, so the hard point is 0.35 + 0.3 - 0.098 up.
  EXPECT_NEAR(car->transform()->position().y + 0.8f, 0.35f + 0.3f - 0.098f, 0.02f);
  EXPECT_LT(glm::length(car->velocity()), 0.05f);
  EXPECT_TRUE(car->IsSleeping()) << "a parked car rests";
}

TEST_F(CarTest, MotorTorqueDrivesBrakesStopAndSteeringTurnsRight) {
  Advance(1.0);
  for (WheelCollider* w : wheels) w->motorTorque = 400;  // 4 x 400 / 0.35 = 4.6 kN
  Advance(3.0);
  const float speed = car->velocity().z;
  // 4.6 kN on 1200 kg is 3.8 m/s², or 11.4 m/s after 3 s without losses; the bounds bracket that.
  EXPECT_GT(speed, 8.0f);
  EXPECT_LT(speed, 12.5f);
  // Rolling without slip at 10 m/s means about 273 rpm. Only a wheel turning more than 10% too
  // slowly fails; wheelspin passes.
  EXPECT_GT(wheels[0]->rpm(), 0.9f * speed / (2 * 3.14159f * 0.35f) * 60);
  for (WheelCollider* w : wheels) {
    if (w->transform()->localPosition().z > 0) w->steerAngle = 15;
  }
  Advance(1.0);
  EXPECT_GT(car->transform()->position().x, 1.0f) << "positive steering turns towards +X";
  EXPECT_GT(Yaw(car->transform()), 10.0f);
  for (WheelCollider* w : wheels) {
    w->motorTorque = 0;
    w->brakeTorque = 3000;
    w->steerAngle = 0;
  }
  Advance(3.0);
  EXPECT_LT(glm::length(car->velocity()), 0.2f);
}

TEST_F(CarTest, WheelsIgnoreTriggersAndRideOnOtherBodies) {
  StaticBox("Zone", {0, 0.5f, 0}, {6, 1, 6}, true);
  // The deck's top is at 0.5 m, so the expected ride height on it is the road's 0.552 m plus 0.5.
  Rigidbody* ramp = DynamicBox("Flatbed", {20, 0.25f, 0}, {6, 0.5f, 8}, 20000);
  Advance(2.0);
  EXPECT_NEAR(car->transform()->position().y + 0.8f, 0.552f, 0.03f) << "the zone is not a road";
  car->transform()->set_position({20, 0.55f, 0});
  Advance(2.0);
  EXPECT_NEAR(car->transform()->position().y + 0.8f, 0.5f + 0.552f, 0.05f);
  EXPECT_TRUE(wheels[0]->isGrounded());
  (void)ramp;
}

// Truck and trailer as the game builds them: the trailer hangs on a ball hitch over the rear
// axles of a 3.4 t truck and weighs 8 t.
class HitchTest : public PhysicsTest {
 protected:
  static constexpr glm::vec3 kHitch{0, 1.5f, -2.0f};

  void SetUp() override {
    PhysicsTest::SetUp();
    StaticBox("Ground", {0, -0.5f, 0}, {2000, 1, 2000});
    truck = DynamicBox("Truck", {0, 0, 0}, {2.4f, 0.8f, 7}, 3400);
    truck->GetComponent<BoxCollider>()->center = {0, 1.1f, 0};
    truck->set_centerOfMass({0, 0.8f, 0.3f});
    // The axle at z = 2.5 steers; the four wheels behind it are driven. Trailer wheels join
    // neither list and roll freely.
    for (float z : {2.5f, -1.5f, -2.8f})
      for (float x : {-1.0f, 1.0f}) {
        WheelCollider* w = AddWheel(truck->sceneObject(), {x, 0.8f, z}, 0.5f, 0.35f, 90000, 9000);
        w->rollInfluence = 0.2f;
        (z > 0 ? front : rear).push_back(w);
      }
    // The trailer's origin is the hitch point itself, which is why HitchGap can measure to its
    // position.
    trailer = DynamicBox("Trailer", truck->transform()->TransformPoint(kHitch), {2.5f, 2.4f, 11}, 8000);
    trailer->GetComponent<BoxCollider>()->center = {0, 1.3f, -5.0f};
    trailer->transform()->SetParent(truck->transform());
    for (float z : {-8.0f, -9.3f})
      for (float x : {-1.1f, 1.1f})
        AddWheel(trailer->sceneObject(), {x, -0.7f, z}, 0.5f, 0.35f, 160000, 16000)->rollInfluence = 0.2f;
    hitch = trailer->sceneObject()->AddComponent<ConfigurableJoint>();
    hitch->connectedBody = truck;
  }

  float HitchGap() const {
    return glm::length(truck->transform()->TransformPoint(kHitch) - trailer->transform()->position());
  }
  float Articulation() const { return WrapDegrees(Yaw(trailer->transform()) - Yaw(truck->transform())); }

  // Holds the speed with the rear wheels: a plain proportional throttle.
  void Cruise(float kmh) {
    // At 0.5 m/s below the target each rear wheel gets 3000; the limit of 5000 is reached at 0.83
    // m/s. Above the target the torque is zero, so the truck coasts and does not brake.
    const float error = kmh / 3.6f - glm::dot(truck->velocity(), truck->transform()->forward());
    for (WheelCollider* w : rear) w->motorTorque = std::clamp(error * 6000.0f, 0.0f, 5000.0f);
  }

  Rigidbody* truck = nullptr;
  Rigidbody* trailer = nullptr;
  ConfigurableJoint* hitch = nullptr;
  std::vector<WheelCollider*> front, rear;
};

TEST_F(HitchTest, TheTrailerFollowsThroughANinetyDegreeTurnAtFortyWithoutSeparatingOrJittering) {
  // Both bodies start at the same speed, so the hitch takes no jolt on the first step.
  truck->set_velocity({0, 0, 40 / 3.6f});
  trailer->set_velocity({0, 0, 40 / 3.6f});
  float maxGap = 0, maxArticulation = 0, maxArticulationStep = 0, minUp = 1;
  float last = 0;
  bool turning = true;
  for (int step = 0; step < 50 * 12; ++step) {
    Cruise(40);
    const float heading = Yaw(truck->transform());
    // A latch: once the heading has reached 90 the wheels stay straight, even if it drops back
    // below.
    if (turning && heading >= 90) turning = false;
    for (WheelCollider* w : front) w->steerAngle = step > 25 && turning ? 6.5f : 0.0f;
    Engine::Get().Frame(0.02);
    if (step < 25) continue;  // the rig settles on its springs
    const float a = Articulation();
    maxGap = std::max(maxGap, HitchGap());
    maxArticulation = std::max(maxArticulation, std::abs(a));
    // The limit of 0.5 degrees per 0.02 s step equals 25 degrees per second.
    maxArticulationStep = std::max(maxArticulationStep, std::abs(a - last));
    minUp = std::min({minUp, truck->transform()->up().y, trailer->transform()->up().y});
    last = a;
  }
  EXPECT_FALSE(turning) << "the truck completed the turn";
  EXPECT_NEAR(glm::length(truck->velocity()) * 3.6f, 40, 4);
  EXPECT_LT(maxGap, 0.02f) << "the hitch holds";
  EXPECT_LT(maxArticulation, 30.0f);
  EXPECT_LT(maxArticulationStep, 0.5f) << "degrees per step: no jitter";
  // An up.y of 0.97 is a tilt of about 14 degrees.
  EXPECT_GT(minUp, 0.97f) << "neither truck nor trailer leans or tips";
  EXPECT_LT(std::abs(Articulation()), 3.0f) << "the trailer lines up again after the turn";
  EXPECT_NEAR(WrapDegrees(Yaw(trailer->transform()) - 90), 0, 5);
}

TEST_F(HitchTest, ReconnectingTheHitchReformsItAtTheCurrentPoses) {
  Advance(1.0);
  hitch->connectedBody = nullptr;  // held to the world where it is
  truck->set_velocity({0, 0, 5});
  Advance(1.0);
  EXPECT_GT(HitchGap(), 3.0f);
  const glm::vec3 held = trailer->transform()->position();
  EXPECT_NEAR(held.z, -2.0f, 0.1f);
  // The order matters: the trailer's place is computed from the truck's new pose, and the joint is
  // connected last because it forms at the poses it finds.
  truck->transform()->set_position({0, 0, 0});
  trailer->transform()->set_position(truck->transform()->TransformPoint(kHitch));
  hitch->connectedBody = truck;
  // Only the truck is given speed, so the joint must pull the 8 t trailer along.
  truck->set_velocity({0, 0, 5});
  Advance(1.0);
  EXPECT_LT(HitchGap(), 0.02f);
}

TEST_F(PhysicsTest, AFixedJointCarriesItsBodyAlong) {
  Physics::set_gravity({0, 0, 0});
  Rigidbody* a = DynamicBox("A", {0, 0, 0}, {1, 1, 1}, 100);
  Rigidbody* b = DynamicBox("B", {0, 0, 3}, {1, 1, 1}, 100);
  b->sceneObject()->AddComponent<FixedJoint>()->connectedBody = a;
  Engine::Get().Frame(0.02);
  // With equal masses the shared centre lies 1.5 m from A and moves at 2 m/s; conserved momentum
  // gives a spin of about 1.2 rad/s.
  a->set_velocity({4, 0, 0});  // off the pair's centre: the two spin together as they go
  Advance(1.0);
  // Measured in A's frame, the pair's common travel and spin cancel out, leaving only the joint's
  // error.
  const glm::vec3 inA = a->transform()->InverseTransformPoint(b->transform()->position());
  EXPECT_NEAR(glm::length(inA - glm::vec3(0, 0, 3)), 0, 0.02f);
  // A quaternion and its negative are the same rotation, hence the absolute value; 0.9999 allows
  // about 1.6 degrees between the bodies.
  EXPECT_GT(std::abs(glm::dot(a->transform()->rotation(), b->transform()->rotation())), 0.9999f);
  EXPECT_GT(a->transform()->position().x, 1.0f);
  EXPECT_GT(glm::length(a->angularVelocity()), 0.5f);
}

}  // namespace
}  // namespace fh::test
