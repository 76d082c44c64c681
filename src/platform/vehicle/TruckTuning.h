#pragma once
// Every number that makes the truck drive like a heavy truck, with its unit. Defaults are
// tuned for a 3.4-4.4 t tractor pulling an 8 t tanker: 0-60 km/h in 11-13 s loaded, a top
// speed held at the controller's `maxspeed`, and steering that narrows with speed.
#include <vector>

namespace fh {

class Inspector;

struct TruckTuning {
  // Pull at the driven wheels: min(maxDriveForce, enginePower / speed).
  float maxDriveForce = 20000.0f;  // N, the low-speed limit (torque and grip)
  float enginePower = 220000.0f;   // W at the wheels
  float throttleRate = 3.0f;       // throttle units per second towards the pedal
  float reverseSpeed = 25.0f;      // km/h, the top speed backwards
  float speedLimitBand = 3.0f;     // km/h below the top speed over which the throttle fades out
  // Dashboard engine speed: an automatic gearbox whose gears reach maxRPM at these road speeds.
  float idleRPM = 800.0f;
  float maxRPM = 7500.0f;
  float upshiftRPM = 6800.0f;
  float downshiftRPM = 3000.0f;
  std::vector<float> gearTopSpeeds{12, 24, 38, 55, 75, 100, 130, 170};  // km/h
  // Brakes: forces summed over the wheels that carry them.
  float brakeForce = 36000.0f;           // N at full pedal, every wheel
  float handbrakeForce = 30000.0f;       // N, the handbrake wheels
  float engineBrakeForce = 1800.0f;      // N, driven wheels, throttle released
  float overspeedBrakeForce = 12000.0f;  // N at 5 km/h above the top speed (downhill)
  // Air drag: force = airDrag x speed², N with speed in m/s.
  float airDrag = 0.9f;
  // Steering.
  float lowSpeedSteerAngle = 32.0f;  // degrees of wheel lock at a standstill
  float highSpeedSteerAngle = 7.0f;  // degrees at highSpeedKmh and above
  float highSpeedKmh = 90.0f;
  float steerRate = 2.0f;        // steer units per second towards the input
  float steerReturnRate = 3.0f;  // steer units per second back to centre
  float tiltForFullLock = 0.6f;  // tilt input that gives full lock
  // Wheels of the vehicle, set on its own WheelColliders when it wakes.
  float springPerWheel = 90000.0f;   // N/m
  float damperPerWheel = 9000.0f;    // N·s/m
  float tyreGrip = 1.1f;             // friction coefficient
  float rollingResistance = 0.015f;  // fraction of the wheel load
  float rollInfluence = 0.2f;        // 0..1, lower rolls less in turns
  // Resets.
  float resetAfter = 3.0f;     // s on its side or roof before the automatic reset
  float resetBelowKmh = 5.0f;  // the automatic reset waits while faster than this
  float uprightLift = 3.0f;    // m the upright reset raises the truck

  void Inspect(Inspector& in);
};

}  // namespace fh
