/*
 * Drives the vehicle from the physics step: it measures speed, gathers pedals and steering, turns
 * them into steer angles, motor and brake torques on the wheel colliders, then adds air drag and
 * updates the gearbox and the rollover timer. The smoothed throttle links the parts: Drive() sets
 * it, and the gearbox and the engine sound read it. Direction and steering mode come from settings
 * shared by all controllers. Wheel models and sound follow in the frame callbacks and do not
 * affect the driving.
 */
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/OnScreenSteeringWheel.h"
#include "platform/vehicle/VehicleInput.h"

namespace fh {
namespace {

constexpr float kMsToKmh = 3.6f;
constexpr float kLyingUpY = 0.5f;           // up axis this far from vertical (60°) counts as on its side
constexpr float kOverspeedMargin = 1.0f;    // km/h above the cap before the brakes help
constexpr float kOverspeedRange = 4.0f;     // km/h over which that braking reaches full force
constexpr float kRpmRate = 8.0f;            // 1/s: how fast the needle follows the engine
constexpr float kRevPerThrottle = 1500.0f;  // rpm added by the pedal when the clutch slips

// The settings are read through pointers that start at these defaults, so they can be read before
// anything is bound.
const int kDefaultLocalType = VehicleController::kForward;
const std::string kDefaultControlType = "Buttons";
const int* gLocalType = &kDefaultLocalType;
const std::string* gControlType = &kDefaultControlType;

// Lands exactly on the target once it is within one step, so the value neither overshoots nor
// jitters.
float MoveTowards(float current, float target, float maxStep) {
  if (std::abs(target - current) <= maxStep) return target;
  return current + std::copysign(maxStep, target - current);
}

float Input(const Ref<OnScreenInput>& ui) { return ui ? ui->input : 0.0f; }

}  // namespace

void VehicleWheel::Inspect(Inspector& in) {
  in.Field("collider", collider);
  in.Field("model", model);
  in.Field("steer", steer);
  in.Field("power", power);
  in.Field("handbrake", handbrake);
}

// ---- drive settings ----------------------------------------------------------------------

void VehicleController::BindDriveSettings(const int* localType, const std::string* controlType) {
  // Only the addresses are kept: the bound variables must outlive their use here, and a change to
  // them shows at the next read. Null goes back to the default.
  gLocalType = localType ? localType : &kDefaultLocalType;
  gControlType = controlType ? controlType : &kDefaultControlType;
}

int VehicleController::TravelDirection() { return *gLocalType; }
std::string_view VehicleController::SteeringMode() { return *gControlType; }

// ---- lifecycle ---------------------------------------------------------------------------

void VehicleController::OnCreate() {
  VehicleInput::RegisterInspection();
  rigidbody_ = GetComponent<Rigidbody>();
  if (!rigidbody_)
    Log::Error("VehicleController on '" + sceneObject()->name + "' has no Rigidbody; it cannot drive");
  // Wheels set up beforehand are kept. The search compares each wheel's body with rigidbody_, so
  // it must come after the lookup above, and before ConfigureWheels(), which needs the list.
  if (wheels.empty()) FindWheels();
  ConfigureWheels();
  Bind(kKillOrStartEngine, [this] { KillOrStartEngine(); });
  Bind(kUprightReset, [this] { UprightReset(); });
}

void VehicleController::OnStart() {
  if (runEngineAtAwake) engineRunning = true;
}

void VehicleController::OnPhysicsStep() {
  Rigidbody* rb = rigidbody_.get();
  if (!rb) return;
  const float dt = Time::frameTime;
  const glm::vec3 v = rb->velocity();
  speed = glm::length(v) * kMsToKmh;
  forwardSpeed = glm::dot(v, transform()->forward()) * kMsToKmh;
  // A vehicle that is not under control still runs the whole step, on default pedals, so its drag,
  // gearbox and rollover timer go on working.
  const Pedals p = canControl ? ReadInputs() : Pedals{};
  gasInput = p.gas;
  brakeInput = p.brake;
  handbrakeInput = p.handbrake;
  Steer(p.steer, dt);
  Drive(dt);
  ApplyResistance();
  UpdateGearbox(dt);
  WatchForRollover(dt);
  // Uses the raw pedal in p, because Drive() has by now replaced gasInput with the smoothed
  // throttle.
  if (canControl) save = engineRunning && p.gas > 0 ? 1 : 0;
}

void VehicleController::OnFrame() { UpdateEngineSound(); }

void VehicleController::OnLateFrame() {
  for (const VehicleWheel& w : wheels) {
    if (!w.collider || !w.model) continue;
    glm::vec3 pos;
    glm::quat rot;
    // The model takes the pose the collider reports, so suspension travel, steering and spin need
    // no calculation here.
    w.collider->GetWorldPose(pos, rot);
    w.model->SetPositionAndRotation(pos, rot);
  }
}

// Clears the torques because the colliders would otherwise hold the last ones set, with no step
// left to renew them.
void VehicleController::OnDisable() {
  for (const VehicleWheel& w : wheels) {
    if (!w.collider) continue;
    w.collider->motorTorque = 0;
    w.collider->brakeTorque = 0;
  }
  if (engineSound && engineSound->isPlaying()) engineSound->Stop();
}

// ---- inputs ------------------------------------------------------------------------------

VehicleController::Pedals VehicleController::ReadInputs() const {
  Pedals p;
  p.gas = std::clamp(VehicleInput::gas, 0.0f, 1.0f);
  p.brake = std::clamp(VehicleInput::brake, 0.0f, 1.0f);
  p.handbrake = VehicleInput::handbrake ? 1.0f : 0.0f;
  p.steer = VehicleInput::steer;
  if (mobileController) {
    // For the pedals the stronger of the two sources wins, while steering adds up and is clamped
    // below.
    p.gas = std::max(p.gas, Input(gasPedalUI));
    p.brake = std::max(p.brake, Input(brakePedalUI));
    // The handbrake acts in full as soon as it is pressed, without the button's ramp; after
    // release it fades with the button's input.
    p.handbrake = std::max(p.handbrake, handbrakeUI && handbrakeUI->pressing ? 1.0f : Input(handbrakeUI));
    p.steer += ScreenSteer();
  }
  p.steer = std::clamp(p.steer, -1.0f, 1.0f);
  return p;
}

float VehicleController::ScreenSteer() const {
  const std::string_view mode = SteeringMode();
  if (mode == "Steering") return steeringWheel ? steeringWheel->input : 0.0f;
  if (mode == "Tilt") return std::clamp(VehicleInput::tilt / std::max(tuning.tiltForFullLock, 0.01f), -1.0f, 1.0f);
  return Input(rightArrowUI) - Input(leftArrowUI);  // "Buttons", and before a mode is chosen
}

// ---- driving -----------------------------------------------------------------------------

void VehicleController::Steer(float target, float dt) {
  // Moving to a smaller angle or across the centre counts as returning and uses the return rate:
  // from 0.8 to 0.3, or from 0.2 to -0.5.
  const bool returning = std::abs(target) < std::abs(steerInput) || target * steerInput < 0;
  steerInput = MoveTowards(steerInput, target, (returning ? tuning.steerReturnRate : tuning.steerRate) * dt);
  const float t = std::clamp(std::abs(forwardSpeed) / std::max(tuning.highSpeedKmh, 1.0f), 0.0f, 1.0f);
  // The lock narrows in a straight line with speed: with the defaults, 45 of 90 km/h gives 32 - 25
  // * 0.5 = 19.5 degrees.
  const float lock = tuning.lowSpeedSteerAngle + (tuning.highSpeedSteerAngle - tuning.lowSpeedSteerAngle) * t;
  for (const VehicleWheel& w : wheels)
    if (w.collider && w.steer) w.collider->steerAngle = steerInput * lock;
}

void VehicleController::Drive(float dt) {
  const int direction = TravelDirection() == kReverse ? -1 : 1;
  const float cap = direction > 0 ? maxspeed : std::min(maxspeed, tuning.reverseSpeed);
  const float along = forwardSpeed * static_cast<float>(direction);  // km/h the way the gear drives
  // Fades the throttle out just below the cap instead of cutting it. With a band of 3 km/h, 1.5
  // below the cap leaves half, and at the cap or above nothing is left.
  const float fade = std::clamp((cap - along) / std::max(tuning.speedLimitBand, 0.1f), 0.0f, 1.0f);
  const float wanted = engineRunning ? gasInput * fade : 0.0f;
  throttle_ = MoveTowards(throttle_, wanted, tuning.throttleRate * dt);
  // From here on gasInput shows the throttle in effect, not the pedal.
  gasInput = throttle_;

  const float mps = std::abs(forwardSpeed) / kMsToKmh;
  // Power divided by speed, limited by the maximum force: at 5 m/s 44000 N is cut to 20000, at 20
  // m/s 11000 N remains. Below 1 m/s the speed counts as 1, so standing still does not divide by
  // zero.
  const float pull = throttle_ * std::min(tuning.maxDriveForce, tuning.enginePower / std::max(mps, 1.0f));
  float brake = brakeInput * tuning.brakeForce;
  // Holds the speed downhill, where closing the throttle is not enough. It begins 1 km/h above the
  // cap and is full at 5: (5 - 1) / 4 = 1.
  if (along > cap + kOverspeedMargin)
    brake += tuning.overspeedBrakeForce * std::clamp((along - cap - kOverspeedMargin) / kOverspeedRange, 0.0f, 1.0f);
  // Applies only while rolling, so the engine does not brake a vehicle that is almost at rest.
  const float engineBrake = engineRunning && throttle_ < 0.05f && mps > 0.3f ? tuning.engineBrakeForce : 0.0f;

  // The wheels are counted first because each force is a total, split evenly over the wheels that
  // carry it; wheels without a collider take no share.
  int powered = 0, all = 0, handbraked = 0;
  for (const VehicleWheel& w : wheels) {
    if (!w.collider) continue;
    ++all;
    powered += w.power;
    handbraked += w.handbrake;
  }
  for (const VehicleWheel& w : wheels) {
    WheelCollider* c = w.collider.get();
    if (!c) continue;
    float wheelBrake = all ? brake / static_cast<float>(all) : 0;
    if (w.power && powered) wheelBrake += engineBrake / static_cast<float>(powered);
    if (w.handbrake && handbraked)
      wheelBrake += handbrakeInput * tuning.handbrakeForce / static_cast<float>(handbraked);
    // A force at the tyre's edge becomes a torque at the axle when multiplied by the radius.
    c->brakeTorque = wheelBrake * c->radius;
    c->motorTorque =
        w.power && powered ? static_cast<float>(direction) * pull / static_cast<float>(powered) * c->radius : 0;
  }
}

void VehicleController::ApplyResistance() {
  Rigidbody* rb = rigidbody_.get();
  const glm::vec3 v = rb->velocity();
  const float s = glm::length(v);
  // v times its own length gives a force that grows with the square of the speed and points
  // against the motion: at 25 m/s, 0.9 * 625 = 562.5 N. OnPhysicsStep() has already made sure
  // there is a body.
  if (s > 0.1f) rb->AddForce(-v * (tuning.airDrag * s));
}

void VehicleController::UpdateGearbox(float dt) {
  const auto& gears = tuning.gearTopSpeeds;
  const float kmh = std::abs(forwardSpeed);
  float target = 0;
  // With the engine off the target stays 0, so the engine speed sinks to rest instead of dropping
  // at once.
  if (!engineRunning) {
    currentGear = 0;
  } else if (TravelDirection() == kReverse) {
    currentGear = -1;
    target = tuning.idleRPM + (tuning.maxRPM - tuning.idleRPM) * kmh / std::max(tuning.reverseSpeed, 1.0f);
  } else if (!gears.empty()) {
    // Coming from neutral (0) or reverse (-1), this puts the gear back in range before it is used
    // as an index.
    currentGear = std::clamp(currentGear, 1, static_cast<int>(gears.size()));
    // Engine speed in a gear rises from idle at rest to maxRPM at that gear's top speed. At 11
    // km/h first gear (12) gives about 6942, above the upshift limit, and second (24) about 3871.
    auto rpmIn = [&](int gear) {
      return tuning.idleRPM + (tuning.maxRPM - tuning.idleRPM) * kmh / gears[static_cast<size_t>(gear - 1)];
    };
    while (currentGear < static_cast<int>(gears.size()) && rpmIn(currentGear) > tuning.upshiftRPM) ++currentGear;
    // The last condition refuses a lower gear that would call for an upshift again, so the gearbox
    // does not hunt between two gears.
    while (currentGear > 1 && rpmIn(currentGear) < tuning.downshiftRPM && rpmIn(currentGear - 1) < tuning.upshiftRPM)
      --currentGear;
    target = rpmIn(currentGear);
  }
  // Lets the engine rev with the pedal at low road speed: 800 + 1500 = 2300 rpm at full throttle
  // from rest.
  if (engineRunning) target = std::max(target, tuning.idleRPM + throttle_ * kRevPerThrottle);
  target = std::min(target, tuning.maxRPM);
  // The factor is capped at 1 so a long step cannot carry the value past its target.
  engineRPM += (target - engineRPM) * std::min(1.0f, kRpmRate * dt);
}

// ---- resets ------------------------------------------------------------------------------

void VehicleController::WatchForRollover(float dt) {
  const Rigidbody* rb = rigidbody_.get();
  const bool lying = transform()->up().y < kLyingUpY;
  // Being upright again, or having a kinematic body, starts the count afresh.
  if (!lying || rb->isKinematic) {
    resetTime = 0;
    return;
  }
  // Sliding on its side too fast only pauses the timer; the time gathered so far is kept.
  if (speed >= tuning.resetBelowKmh) return;
  resetTime += dt;
  if (resetTime >= tuning.resetAfter) UprightReset();
}

void VehicleController::UprightReset() {
  Transform* t = transform();
  const float heading = t->angles().y;
  // Keeps the heading and drops pitch and roll. The lift that follows gives the wheels room below.
  t->set_localRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
  const glm::vec3 p = t->position();
  t->set_position({p.x, p.y + tuning.uprightLift, p.z});
  resetTime = 0;
}

// ---- engine ------------------------------------------------------------------------------

void VehicleController::KillOrStartEngine() {
  // Called before the switch, so the callback still sees the old engine state.
  if (beforeEngineToggle) beforeEngineToggle();
  if (engineRunning)
    KillEngine();
  else
    StartEngine();
}

void VehicleController::StartEngine() { engineRunning = true; }

void VehicleController::KillEngine() {
  engineRunning = false;
  // Skips the usual easing, so a restart begins with the throttle closed.
  throttle_ = 0;
}

void VehicleController::UpdateEngineSound() {
  AudioSource* source = engineSound.get();
  if (!source) return;
  const bool audible = engineRunning && engineSoundOn && source->isActiveAndEnabled();
  if (!audible) {
    if (source->isPlaying()) source->Stop();
    return;
  }
  // Places the engine speed between idle and maximum: 4150 rpm with the defaults gives 0.5, and so
  // a pitch of 0.6 + 0.55 = 1.15.
  const float load =
      std::clamp((engineRPM - tuning.idleRPM) / std::max(tuning.maxRPM - tuning.idleRPM, 1.0f), 0.0f, 1.0f);
  source->set_pitch(0.6f + 1.1f * load);
  source->set_volume(0.45f + 0.55f * throttle_);
  // Play() is left alone while the sound runs, so the loop is started once and not every frame.
  // Pitch and volume are set before it, so the first moment already sounds right.
  if (!source->isPlaying()) {
    source->set_loop(true);
    source->Play();
  }
}

// ---- wheels ------------------------------------------------------------------------------

void VehicleController::FindWheels() {
  const Rigidbody* own = rigidbody_.get();
  for (WheelCollider* c : sceneObject()->GetComponentsInChildren<WheelCollider>(true)) {
    if (c->sceneObject()->GetComponentInParent<Rigidbody>() != own) continue;  // a trailer's wheel
    VehicleWheel w;
    w.collider = c;
    // Wheels ahead of the vehicle's origin along its local Z steer; the others, including one
    // exactly level with it, drive and take the handbrake.
    const bool front = transform()->InverseTransformPoint(c->transform()->position()).z > 0;
    w.steer = front;
    w.power = !front;
    w.handbrake = !front;
    // The wheel's first child is taken as its visible model; without one, OnLateFrame() skips the
    // wheel.
    if (c->transform()->childCount() > 0) w.model = c->transform()->GetChild(0);
    wheels.push_back(w);
  }
  if (wheels.empty()) Log::Error("VehicleController on '" + sceneObject()->name + "' has no WheelColliders");
}

void VehicleController::ConfigureWheels() {
  // Copied once, from OnCreate(), and for wheels set up by hand as well as for found ones.
  for (const VehicleWheel& w : wheels) {
    WheelCollider* c = w.collider.get();
    if (!c) continue;
    c->suspensionSpring.spring = tuning.springPerWheel;
    c->suspensionSpring.damper = tuning.damperPerWheel;
    c->friction = tuning.tyreGrip;
    c->rollingResistance = tuning.rollingResistance;
    c->rollInfluence = tuning.rollInfluence;
  }
}

Rigidbody* VehicleController::rigidbody() const { return rigidbody_.get(); }

// ---- inspection --------------------------------------------------------------------------

void VehicleController::Inspect(Inspector& in) {
  in.Field("maxspeed", maxspeed);
  in.Field("speed", speed);
  in.Field("engineRunning", engineRunning);
  in.Field("canControl", canControl);
  in.Field("runEngineAtAwake", runEngineAtAwake);
  in.Field("headLightsOn", headLightsOn);
  in.Field("mobileController", mobileController);
  in.Field("engineSoundOn", engineSoundOn);
  in.Field("engineSound", engineSound);
  in.Field("resetTime", resetTime);
  in.Field("gasPedalUI", gasPedalUI);
  in.Field("brakePedalUI", brakePedalUI);
  in.Field("leftArrowUI", leftArrowUI);
  in.Field("rightArrowUI", rightArrowUI);
  in.Field("handbrakeUI", handbrakeUI);
  in.Field("steeringWheel", steeringWheel);
  in.Field("tuning", tuning);
  in.Field("wheels", wheels);
  // The rest are results of the driving code, so they are offered for reading only.
  in.ReadOnly("gasInput", gasInput);
  in.ReadOnly("brakeInput", brakeInput);
  in.ReadOnly("steerInput", steerInput);
  in.ReadOnly("handbrakeInput", handbrakeInput);
  in.ReadOnly("engineRPM", engineRPM);
  in.ReadOnly("currentGear", currentGear);
  in.ReadOnly("forwardSpeed", forwardSpeed);
}

}  // namespace fh
