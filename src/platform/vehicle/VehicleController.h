#pragma once
// The vehicle controller on each truck: turns the player's inputs into motor, brake and
// steering on the WheelColliders of its Rigidbody, caps the speed at `maxspeed`, keeps the
// engine state, the dashboard readouts and the engine sound, and sets the truck back on its
// wheels when it has lain on its side or roof for a while.
//
// Inputs, read at every physics step while `canControl` is set:
// - the keyboard and gamepad through VehicleInput (always);
// - with `mobileController` set, the on-screen pedals and buttons (gasPedalUI, brakePedalUI,
//   handbrakeUI, and for steering leftArrowUI / rightArrowUI, steeringWheel or the device tilt
//   by the steering mode).
//
// The drive panel owns the direction of travel (1 forward, 3 reverse) and the steering mode
// ("Buttons", "Steering", "Tilt") as its own class-wide fields. Platform code includes no game
// header, so the panel points the controller at them once with BindDriveSettings; the
// controller then reads them live at every step. Until bound it drives forward on buttons.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/vehicle/TruckTuning.h"

namespace fh {

class AudioSource;
class OnScreenInput;
class OnScreenSteeringWheel;
class Rigidbody;
class Transform;
class WheelCollider;

struct VehicleWheel {
  Ref<WheelCollider> collider;
  Ref<Transform> model;  // the drawn wheel, posed from the collider every frame; may be null
  bool steer = false;
  bool power = false;
  bool handbrake = false;
  void Inspect(Inspector& in);
};

class VehicleController : public Component {
  FH_COMPONENT(VehicleController)

 public:
  static constexpr const char* kKillOrStartEngine = "KillOrStartEngine";
  static constexpr const char* kUprightReset = "UprightReset";
  static constexpr int kForward = 1;
  static constexpr int kReverse = 3;

  float maxspeed = 80.0f;  // km/h; the truck never drives faster
  float speed = 0.0f;      // km/h, refreshed at every physics step (a write lasts until then)
  bool engineRunning = false;
  bool canControl = true;
  bool runEngineAtAwake = true;  // start the engine on the first frame
  bool headLightsOn = false;
  bool mobileController = true;  // read the on-screen controls below
  bool engineSoundOn = true;     // the engine sound switch
  Ref<AudioSource> engineSound;  // looped while the engine runs, pitched by its speed; may be null
  float resetTime = 0.0f;        // s spent lying on its side or roof at low speed

  Ref<OnScreenInput> gasPedalUI;
  Ref<OnScreenInput> brakePedalUI;
  Ref<OnScreenInput> leftArrowUI;
  Ref<OnScreenInput> rightArrowUI;
  Ref<OnScreenInput> handbrakeUI;
  Ref<OnScreenSteeringWheel> steeringWheel;

  TruckTuning tuning;
  std::vector<VehicleWheel> wheels;  // when empty on OnCreate: this body's WheelColliders, front ones steering

  // What the controller is doing (read-only).
  float gasInput = 0;        // 0..1 after the speed cap
  float brakeInput = 0;      // 0..1
  float steerInput = 0;      // -1..1, smoothed
  float handbrakeInput = 0;  // 0..1
  float engineRPM = 0;
  int currentGear = 0;     // 1.. forward, -1 reverse, 0 neutral
  float forwardSpeed = 0;  // km/h along the truck's nose, negative backwards

  // 1 while a controllable vehicle's engine runs and its gas is applied, else 0: the stunt
  // course drains its fuel gauge on it.
  static inline int save = 0;
  // Runs before KillOrStartEngine toggles the engine: the drive panel releases cruise control here.
  static inline std::function<void()> beforeEngineToggle;

  static void BindDriveSettings(const int* localType, const std::string* controlType);
  static int TravelDirection();  // 1 forward, 3 reverse
  static std::string_view SteeringMode();

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDisable() override;
  void Inspect(Inspector& in) override;

  void KillOrStartEngine();
  void StartEngine();
  void KillEngine();
  // Stands the truck upright where it is, keeping its heading, 3 m higher; resetTime = 0.
  void UprightReset();

  Rigidbody* rigidbody() const;

 private:
  struct Pedals {
    float gas = 0, brake = 0, steer = 0, handbrake = 0;
  };
  Pedals ReadInputs() const;
  float ScreenSteer() const;
  void Steer(float target, float dt);
  void Drive(float dt);
  void ApplyResistance();
  void UpdateGearbox(float dt);
  void WatchForRollover(float dt);
  void UpdateEngineSound();
  void FindWheels();
  void ConfigureWheels();

  Ref<Rigidbody> rigidbody_;
  float throttle_ = 0;  // smoothed gas, 0..1
};

}  // namespace fh
