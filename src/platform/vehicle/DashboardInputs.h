#pragma once
// The dashboard's readouts of a vehicle: engine speed, road speed and gear, and the needles
// that show them. Its vehicle is the one on its object or above it, else the first
// controllable vehicle in the scene.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace fh {

class Transform;
class VehicleController;

class DashboardInputs : public Component {
  FH_COMPONENT(DashboardInputs)

 public:
  Ref<VehicleController> vehicle;
  Ref<Transform> RPMNeedle;  // turned about its local Z; may be null
  Ref<Transform> KMHNeedle;
  float needleMinAngle = 120.0f;   // degrees at 0
  float needleMaxAngle = -120.0f;  // degrees at full scale
  float maxRPM = 8000.0f;          // full scale of the rev counter
  float maxKMH = 180.0f;           // full scale of the speedometer

  float RPM = 0;
  float KMH = 0;
  int Gear = 0;  // 1.. forward, -1 reverse, 0 neutral

  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

 private:
  VehicleController* FindVehicle();
};

}  // namespace fh
