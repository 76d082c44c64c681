/*
 * Drives a simulated truck over a flat road and checks how it moves: top speed, acceleration,
 * steering, braking, reversing, righting itself and switching its engine. A typical test builds a
 * rig with Truck, sets pedals, shared input values or the bound drive settings, runs frames with
 * Drive and compares speed, position or heading with a band. The bands are wide where physics
 * decides the number and exact where the controller sets a value itself. Speeds read from the
 * controller are in km/h, while rigidbody velocities are in m/s, hence the divisions by 3.6.
 */
#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/OnScreenSteeringWheel.h"
#include "platform/vehicle/VehicleFixture.h"

namespace fh::test {
namespace {

// The speed comes first here but second in Truck, which takes the mass first: TopSpeedCase{80,
// 3400} becomes Truck(3400, 80).
struct TopSpeedCase {
  float maxspeed;  // km/h, the catalogue's values
  float mass;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TopSpeedCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const TopSpeedCase& c, std::ostream* os) { *os << c.maxspeed << " km/h, " << c.mass << " kg"; }

class TopSpeedTest : public VehicleTest, public ::testing::WithParamInterface<TopSpeedCase> {};

TEST_P(TopSpeedTest, FullGasHoldsTheTruckAtMaxspeed) {
  VehicleController* truck = Truck(GetParam().mass, GetParam().maxspeed);
  // Starts 8 km/h short of the limit so that the four seconds go into closing the gap and
  // settling, not into a long run-up. For 80 km/h that is 72 / 3.6 = 20 m/s.
  truck->rigidbody()->set_velocity({0, 0, (GetParam().maxspeed - 8) / 3.6f});
  gas->pressing = true;
  Drive(4.0);
  // The extremes start the wrong way round so that the first sample replaces both. 100 frames of
  // 0.02 s watch the speed for two seconds, which catches a limiter that swings around the limit
  // as well as one that settles off it.
  float lo = 1e9f, hi = 0;
  for (int i = 0; i < 100; ++i) {
    Drive(0.02);
    lo = std::min(lo, truck->speed);
    hi = std::max(hi, truck->speed);
  }
  EXPECT_LE(hi, GetParam().maxspeed + 3);
  EXPECT_GE(lo, GetParam().maxspeed - 3);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TopSpeedTest,
                         ::testing::Values(TopSpeedCase{80, 3400}, TopSpeedCase{120, 4400}, TopSpeedCase{130, 4400},
                                           TopSpeedCase{150, 4400}));

TEST_F(VehicleTest, ALoadedTruckReachesSixtyInTenToFifteenSecondsAndTheHeavierOneIsSlower) {
  VehicleController* light = Truck(3400, 80, {-20, 0, 0});
  // Truck overwrites the fixture's gas with the pedal of the newest truck, so the light truck's
  // pedal has to be kept before the heavy one is built.
  OnScreenInput* lightGas = gas;
  Trailer(light);
  VehicleController* heavy = Truck(4400, 80, {20, 0, 0});
  Trailer(heavy);
  Drive(1.0);  // settle on the springs
  lightGas->pressing = true;
  gas->pressing = true;
  float lightTime = -1, heavyTime = -1;
  // Stops when both trucks have reached 60 km/h, or after 1000 frames, which is 20 s. A truck that
  // doesn't get there keeps -1: for the light one the lower bound of 10 fails, and for the heavy
  // one the comparison with the light one's time fails, although -1 would pass its upper bound.
  for (int step = 0; step < 1000 && (lightTime < 0 || heavyTime < 0); ++step) {
    Engine::Get().Frame(0.02);
    // The frame has already run, so step 0 stands for 0.02 s, not for zero.
    const float t = 0.02f * static_cast<float>(step + 1);
    if (lightTime < 0 && light->speed >= 60) lightTime = t;
    if (heavyTime < 0 && heavy->speed >= 60) heavyTime = t;
  }
  EXPECT_GE(lightTime, 10.0f);
  EXPECT_LE(heavyTime, 15.0f);
  EXPECT_GT(heavyTime, lightTime + 0.5f);
  EXPECT_NEAR(light->transform()->position().x, -20, 0.5f) << "it drives straight";
}

// Remembers the tag of the first collider that enters its zone.
class TagProbe : public Component {
  FH_COMPONENT(TagProbe)
 public:
  std::string seen;
  int enters = 0;
  void OnTriggerEnter(Collider& other) override {
    // Counts each entry but keeps the tag of the first, because the old value of enters is tested
    // before it goes up.
    if (enters++ == 0) seen = other.sceneObject()->tag;
  }
};

TEST_F(VehicleTest, AZoneMeetsTheTruckOnceAndSeesItsTag) {
  SceneObject* zone = SceneObject::Create("RespawnTrigger");
  zone->transform()->set_position({0, 1.5f, 20});
  auto* box = zone->AddComponent<BoxCollider>();
  // Centred at z 20 and 2 m deep, the zone covers z 19 to 21. The truck has to pass z 30 before
  // the count is read, so it has gone through the whole zone and a second entry from another of
  // its colliders would show.
  box->size = {10, 3, 2};
  box->isTrigger = true;
  auto* probe = zone->AddComponent<TagProbe>();
  VehicleController* truck = Truck(3400, 80);
  truck->rigidbody()->set_velocity({0, 0, 10});
  gas->pressing = true;
  Drive(3.0);
  ASSERT_GT(truck->transform()->position().z, 30.0f);
  EXPECT_EQ(probe->enters, 1) << "chassis and cab are one truck to the zone";
  EXPECT_EQ(probe->seen, "Player");
}

TEST_F(VehicleTest, DirectionThreeDrivesBackwardsUpToTheReverseSpeed) {
  VehicleController* truck = Truck(3400, 80);
  // The fixture has bound the address of localType to the controller, so a plain assignment
  // changes the direction for the following frames.
  localType = VehicleController::kReverse;
  gas->pressing = true;
  Drive(8.0);
  EXPECT_LT(truck->forwardSpeed, -15.0f);
  // forwardSpeed is signed and reverseSpeed is a positive limit, so the bound is the negated limit
  // with 3 km/h of slack.
  EXPECT_GE(truck->forwardSpeed, -truck->tuning.reverseSpeed - 3);
  EXPECT_LT(truck->transform()->position().z, -15.0f);
  EXPECT_EQ(truck->currentGear, -1);
  localType = VehicleController::kForward;
  Drive(6.0);
  EXPECT_GT(truck->forwardSpeed, 5.0f) << "back in drive the gas pulls forward again";
}

struct SteeringCase {
  const char* mode;
  const char* source;  // which control is turned right
  bool steers;
};

void PrintTo(const SteeringCase& c, std::ostream* os) { *os << '"' << c.mode << "\" turned by " << c.source; }

class SteeringModeTest : public VehicleTest, public ::testing::WithParamInterface<SteeringCase> {};

// Left, right and wheel controls are attached in every case, whatever the mode. A case that
// expects no steering therefore shows that the mode ignores the control, not that the control was
// absent.
TEST_P(SteeringModeTest, OnlyTheModesOwnControlSteers) {
  VehicleController* truck = Truck(3400, 80);
  OnScreenInput* left = Pedal(truck->sceneObject(), "Left");
  OnScreenInput* right = Pedal(truck->sceneObject(), "Right");
  SceneObject* wheelObject = SceneObject::Create("SteeringWheel");
  auto* wheel = wheelObject->AddComponent<OnScreenSteeringWheel>();
  truck->leftArrowUI = left;
  truck->rightArrowUI = right;
  truck->steeringWheel = wheel;
  controlType = GetParam().mode;
  const std::string source = GetParam().source;
  Drive(0.5);
  if (source == "buttons") right->pressing = true;
  if (source == "wheel") {
    PointerEventData e;
    // The press sets the grip point from which the drag is measured. There is no OnPointerUp, so
    // the wheel stays held over for the drive instead of springing back.
    wheel->OnPointerDown(e);
    e.position.x = 1000;
    wheel->OnDrag(e);
  }
  // A tilt of 0.8 has to give a steerInput above 0.9 below, so full steering comes before the tilt
  // reaches 1.
  if (source == "tilt") VehicleInput::tilt = 0.8f;
  gas->pressing = true;
  Drive(3.0);
  if (GetParam().steers) {
    EXPECT_GT(truck->steerInput, 0.9f);
    EXPECT_GT(Heading(truck), 15.0f) << "the truck turned right";
  } else {
    EXPECT_NEAR(truck->steerInput, 0, 1e-4f);
    EXPECT_NEAR(Heading(truck), 0, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SteeringModeTest,
                         ::testing::Values(SteeringCase{"Buttons", "buttons", true},
                                           SteeringCase{"Steering", "wheel", true}, SteeringCase{"Tilt", "tilt", true},
                                           SteeringCase{"Buttons", "wheel", false},
                                           SteeringCase{"Steering", "buttons", false},
                                           SteeringCase{"Buttons", "tilt", false}, SteeringCase{"", "buttons", true}));

TEST_F(VehicleTest, SteeringNarrowsWithSpeedAndTheKeyboardAlwaysSteers) {
  VehicleController* truck = Truck(4400, 120);
  truck->mobileController = false;
  VehicleInput::steer = 1;
  Drive(1.0);
  const float standstillLock = truck->wheels[0].collider->steerAngle;
  // Sets 100 km/h directly, about 27.8 m/s, and reads the angle after five frames while the speed
  // is still close to that. The steer input stays at 1 throughout, so the smaller angle comes from
  // the speed.
  truck->rigidbody()->set_velocity({0, 0, 100 / 3.6f});
  VehicleInput::gas = 1;
  Drive(0.1);
  const float fastLock = truck->wheels[0].collider->steerAngle;
  EXPECT_NEAR(standstillLock, truck->tuning.lowSpeedSteerAngle, 0.1f);
  EXPECT_LT(fastLock, 0.3f * standstillLock);
  EXPECT_GT(fastLock, 0.0f);
}

TEST_F(VehicleTest, BrakesAndHandbrakeStopTheLoadedTruckInATrucksDistance) {
  VehicleController* truck = Truck(3400, 80);
  Rigidbody* trailer = Trailer(truck);
  OnScreenInput* brake = Pedal(truck->sceneObject(), "Brake");
  OnScreenInput* handbrake = Pedal(truck->sceneObject(), "Handbrake");
  truck->brakePedalUI = brake;
  truck->handbrakeUI = handbrake;
  // Gives both bodies 60 km/h, about 16.7 m/s, before every run: the trailer has its own
  // rigidbody, and a truck launched alone would be held back through the joint. The velocity
  // follows the truck's current forward direction, as the second run starts where the first one
  // ended.
  const auto stoppingDistance = [&](OnScreenInput* control) {
    truck->rigidbody()->set_velocity(truck->transform()->forward() * (60 / 3.6f));
    trailer->set_velocity(truck->transform()->forward() * (60 / 3.6f));
    Drive(0.1);
    const glm::vec3 start = truck->transform()->position();
    control->pressing = true;
    // Gives up after 500 frames, or 10 s, so brakes that don't hold end in the failed speed check
    // rather than an endless loop.
    for (int i = 0; i < 500 && truck->speed > 0.5f; ++i) Drive(0.02);
    control->pressing = false;
    // Must be an EXPECT: an ASSERT contains a bare return, which doesn't compile in a lambda that
    // returns the distance.
    EXPECT_LT(truck->speed, 0.5f);
    return glm::length(truck->transform()->position() - start);
  };
  const float braking = stoppingDistance(brake);
  const float handbraking = stoppingDistance(handbrake);
  // From 16.7 m/s, stopping in 25 m means an average of about 5.6 m/s² and in 60 m about 2.3 m/s².
  // The handbrake may take 75 m, about 1.9 m/s².
  EXPECT_GT(braking, 25.0f) << "an 11 t rig does not stop on the spot";
  EXPECT_LT(braking, 60.0f);
  EXPECT_LT(handbraking, 75.0f);
}

// Holds the truck as a mission sequence does: kinematic for two seconds, then released.
class FreezeForTwoSeconds : public Component {
  FH_COMPONENT(FreezeForTwoSeconds)
 public:
  Rigidbody* body = nullptr;
  // Uses body without a null check, so the field has to be set before the sequence is started.
  Sequence Hold() {
    body->isKinematic = true;
    co_await Wait(2.0);
    body->isKinematic = false;
  }
};

TEST_F(VehicleTest, AKinematicHoldStopsTheTruckDeadAndTheGasDrivesItAgainAfter) {
  VehicleController* truck = Truck(3400, 80);
  gas->pressing = true;
  Drive(3.0);
  ASSERT_GT(truck->speed, 15.0f);
  auto* hold = truck->sceneObject()->AddComponent<FreezeForTwoSeconds>();
  hold->body = truck->rigidbody();
  hold->StartSequence(hold->Hold());
  // The drives are cut to fit the two-second hold: 0.1 s lets it take effect, 1.8 s more ends at
  // 1.9 s with the truck still held, and 0.14 s reaches 2.04 s, just after the release. The low
  // speed there shows that the speed from before the hold doesn't come back.
  Drive(0.1);
  const glm::vec3 held = truck->transform()->position();
  Drive(1.8);
  EXPECT_EQ(truck->transform()->position(), held);
  EXPECT_LT(truck->speed, 0.01f);
  Drive(0.14);
  EXPECT_FALSE(truck->rigidbody()->isKinematic);
  EXPECT_LT(truck->speed, 5.0f) << "released from a standstill";
  Drive(2.0);
  EXPECT_GT(truck->transform()->position().z, held.z + 5.0f);
}

TEST_F(VehicleTest, UprightResetKeepsTheHeadingAndLiftsThreeMetres) {
  VehicleController* truck = Truck(3400, 80, {5, 2, 7});
  truck->transform()->set_rotation(EulerToQuat({0, 30, 90}));  // on its side, nose 30° right
  truck->resetTime = 1.5f;
  // No frame runs between this call and the checks, so the reset has to write the transform and
  // clear resetTime itself. The height goes from 2 to 5 while x and z stay.
  truck->UprightReset();
  EXPECT_NEAR(truck->transform()->angles().y, 30, 0.01f);
  EXPECT_GT(truck->transform()->up().y, 0.9999f);
  EXPECT_EQ(truck->transform()->position(), glm::vec3(5, 5, 7));
  EXPECT_EQ(truck->resetTime, 0);
  EXPECT_TRUE(truck->CallOperation(VehicleController::kUprightReset));
}

TEST_F(VehicleTest, ATruckOnItsRoofRightsItselfAfterThreeSeconds) {
  VehicleController* truck = Truck(3400, 80, {0, 4, 0});
  truck->transform()->set_rotation(EulerToQuat({0, 0, 180}));
  Drive(2.5);
  EXPECT_LT(truck->transform()->up().y, -0.9f) << "still on its roof";
  // resetTime builds up while the truck lies overturned. At 2.5 s it has passed one second without
  // setting off the reset; 4.5 s is late enough for it, and the last 3 s let the lifted truck drop
  // and settle.
  EXPECT_GT(truck->resetTime, 1.0f);
  Drive(2.0);
  EXPECT_GT(truck->transform()->up().y, 0.95f);
  Drive(3.0);
  EXPECT_GT(truck->transform()->up().y, 0.95f) << "it lands on its wheels";
  EXPECT_EQ(truck->resetTime, 0);
}

TEST_F(VehicleTest, TheEngineToggleRunsTheHookFirstAndADeadEngineDoesNotPull) {
  VehicleController* truck = Truck(3400, 80);
  std::vector<bool> seen;
  // Records engineRunning as the hook sees it. The single true in seen shows that the hook ran
  // once and before the flag changed.
  VehicleController::beforeEngineToggle = [&] { seen.push_back(truck->engineRunning); };
  Drive(0.1);
  ASSERT_TRUE(truck->engineRunning) << "runEngineAtAwake";
  gas->pressing = true;
  Drive(0.5);
  EXPECT_EQ(VehicleController::save, 1);
  truck->KillOrStartEngine();
  EXPECT_FALSE(truck->engineRunning);
  ASSERT_EQ(seen, std::vector<bool>{true});
  // Takes away the speed gained so far, so that coasting can't be mistaken for pull. The gas stays
  // pressed to the end of the test, so the engine state is what makes the difference.
  truck->rigidbody()->set_velocity({0, 0, 0});
  Drive(1.0);
  EXPECT_LT(truck->speed, 0.5f);
  EXPECT_EQ(VehicleController::save, 0);
  EXPECT_TRUE(truck->CallOperation(VehicleController::kKillOrStartEngine));
  EXPECT_TRUE(truck->engineRunning);
  Drive(1.0);
  EXPECT_GT(truck->speed, 3.0f);
}

TEST_F(VehicleTest, WithoutControlTheInputsAreIgnored) {
  VehicleController* truck = Truck(3400, 80);
  // Both the on-screen pedal and VehicleInput::gas are pressed below, so neither source may get
  // past canControl.
  truck->canControl = false;
  gas->pressing = true;
  VehicleInput::gas = 1;
  Drive(2.0);
  EXPECT_LT(truck->speed, 0.5f);
  EXPECT_EQ(truck->gasInput, 0);
}

}  // namespace
}  // namespace fh::test
