/*
 * Lists the tuning values for the inspector under their field names, in the order the struct
 * declares them.
 */
#include "platform/vehicle/TruckTuning.h"

#include "platform/core/Inspector.h"

namespace fh {

void TruckTuning::Inspect(Inspector& in) {
  in.Field("maxDriveForce", maxDriveForce);
  // With the defaults the power limit takes over from the force limit at 220000 / 20000 = 11 m/s,
  // about 40 km/h.
  in.Field("enginePower", enginePower);
  in.Field("throttleRate", throttleRate);
  in.Field("reverseSpeed", reverseSpeed);
  in.Field("speedLimitBand", speedLimitBand);
  in.Field("idleRPM", idleRPM);
  in.Field("maxRPM", maxRPM);
  in.Field("upshiftRPM", upshiftRPM);
  in.Field("downshiftRPM", downshiftRPM);
  in.Field("gearTopSpeeds", gearTopSpeeds);
  in.Field("brakeForce", brakeForce);
  in.Field("handbrakeForce", handbrakeForce);
  in.Field("engineBrakeForce", engineBrakeForce);
  in.Field("overspeedBrakeForce", overspeedBrakeForce);
  in.Field("airDrag", airDrag);
  in.Field("lowSpeedSteerAngle", lowSpeedSteerAngle);
  in.Field("highSpeedSteerAngle", highSpeedSteerAngle);
  in.Field("highSpeedKmh", highSpeedKmh);
  in.Field("steerRate", steerRate);
  in.Field("steerReturnRate", steerReturnRate);
  in.Field("tiltForFullLock", tiltForFullLock);
  // The five values from here to rollInfluence are copied to the wheel colliders when the
  // controller is created, so a later change does not reach wheels already set up.
  in.Field("springPerWheel", springPerWheel);
  in.Field("damperPerWheel", damperPerWheel);
  in.Field("tyreGrip", tyreGrip);
  in.Field("rollingResistance", rollingResistance);
  in.Field("rollInfluence", rollInfluence);
  in.Field("resetAfter", resetAfter);
  in.Field("resetBelowKmh", resetBelowKmh);
  in.Field("uprightLift", uprightLift);
}

}  // namespace fh
