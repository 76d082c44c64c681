/*
 * Copies engine speed, road speed and gear from the vehicle each frame, then maps the two speeds
 * onto needle angles. Nothing is written back to the vehicle.
 */
#include "platform/vehicle/DashboardInputs.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/VehicleController.h"

namespace fh {
namespace {

void TurnNeedle(const Ref<Transform>& needle, float value, float full, float minAngle, float maxAngle) {
  if (!needle) return;
  // A full scale below 1 counts as 1, which avoids a division by zero. With the default scale 4000
  // rpm gives t = 0.5 and 120 - 240 * 0.5 = 0 degrees.
  const float t = std::clamp(value / std::max(full, 1.0f), 0.0f, 1.0f);
  needle->set_localAngles({0, 0, minAngle + (maxAngle - minAngle) * t});
}

}  // namespace

VehicleController* DashboardInputs::FindVehicle() {
  if (VehicleController* own = sceneObject()->GetComponentInParent<VehicleController>()) return own;
  for (VehicleController* v : FindAll<VehicleController>())
    if (v->canControl) return v;
  return nullptr;
}

void DashboardInputs::OnStart() {
  if (!vehicle) vehicle = FindVehicle();
}

void DashboardInputs::OnFrame() {
  // Looks again each frame while there is no vehicle, so one that appears later is picked up;
  // until then the readouts keep their values.
  if (!vehicle) vehicle = FindVehicle();
  const VehicleController* v = vehicle.get();
  if (!v) return;
  RPM = v->engineRPM;
  KMH = v->speed;
  Gear = v->currentGear;
  TurnNeedle(RPMNeedle, RPM, maxRPM, needleMinAngle, needleMaxAngle);
  TurnNeedle(KMHNeedle, KMH, maxKMH, needleMinAngle, needleMaxAngle);
}

void DashboardInputs::Inspect(Inspector& in) {
  in.Field("vehicle", vehicle);
  in.Field("RPMNeedle", RPMNeedle);
  in.Field("KMHNeedle", KMHNeedle);
  in.Field("RPM", RPM);
  in.Field("KMH", KMH);
  in.Field("Gear", Gear);
}

}  // namespace fh
