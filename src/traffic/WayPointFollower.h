#pragma once
// A vehicle that drives itself along a waypoint chain: it turns its whole body toward the next
// waypoint (taken at its own height) and pushes itself with motor torque on its two driven
// wheels. Traffic and the computer trucks of the races are driven this way. Some levels bend
// the chains into loops at fixed waypoints. A chain's length is stored under "TotalWayPoint".
#include <vector>

#include "platform/core/Core.h"

namespace fh {

class Rigidbody;
class WheelCollider;

class WayPointFollower : public Component {
  FH_COMPONENT(WayPointFollower)

 public:
  static constexpr float kDragFromSpeed = 6.0f;  // m/s: at or above it the body's drag is 1
  static constexpr float kNearWaypoint = 3.0f;   // metres, straight line: the loop rules' "near"
  static constexpr float kStonesPassSeconds = 5.5f;

  Ref<SceneObject> waypointRoot;  // its children, in child order, are the chain
  std::vector<Ref<SceneObject>> waypoints;
  int currentWP = 0;                        // index of the waypoint being driven to
  float speed = 4;                          // turning rate: fraction of the turn done per second
  float accuracy = 1;                       // metres in the ground plane: the arrival radius
  float torque = 50;                        // N·m per unit of speedOmeter
  float speedOmeter = 100;                  // throttle; motor torque = speedOmeter x torque
  Ref<WheelCollider> WCL, WCR;              // the driven wheels
  Ref<SceneObject> FWTL, BWTL, FWTR, BWTR;  // wheel meshes: front and back, left and right
  Ref<Rigidbody> rb;
  float RunnungSpeed = 0;    // m/s, refreshed every physics step
  bool DeactiveCar = false;  // it has hit a traffic car; the traffic controller leaves it alone
  bool StartUpdate = false;  // the chain is built and not empty
  int currentlevel = 0;

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnCollisionEnter(const Collision& collision) override;
  void Inspect(Inspector& in) override;

  // Moves the vehicle onto waypoint `index` without turning it; false when there is none.
  bool PlaceAt(int index);

 private:
  void ApplyLoopRules();
  bool Near(int index) const;
  void Steer();
  void Drive();
  Sequence LetStonesPass();
};

}  // namespace fh
