#pragma once
// The eight trucks of the garage (0..7), each with its own look: cab-over and long-nosed cabs,
// paints, chrome, exhaust stacks, roof lamps, deflectors and bull bars. The model is the
// visual part of a truck template; the scene assembly adds the physical children (hitch point
// as child 0, "Tanker", "CamOrignalPos", "GatePos", "PoliceStopPoint", the dashboard) at the
// anchors below.
//
// Frame: origin on the ground under the middle of the wheelbase, +Z forward, +Y up. Children:
//   "Body"      the painted cab (its material shows the paint as "_MainTex")
//   "Chassis"   frame, bumpers, tanks, steps, glass and chrome
//   "Wheels"    "WheelFL", "WheelFR", "WheelRL", "WheelRR" (and "WheelRL2", "WheelRR2" on
//               trucks with a second rear axle), each at its wheel centre, axle along X
//   "Lamps"     "HeadlightL", "HeadlightR", "IndicatorL", "IndicatorR", "TailL", "TailR",
//               "MarkerLamps"; "Light_LT" and "Light_RT" are the inactive headlight beams
//   "Exhaust"   empty, at the top of the (right) stack, for smoke
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "content/world/VehicleParts.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

inline constexpr int kTruckModelCount = 8;

// All in metres in the model's frame.
struct TruckAnchors {
  std::string name;          // the model's own name, e.g. "Hauler"
  float length = 0.0f;       // front bumper to the end of the frame
  float width = 0.0f;        // over the mirrors' base, without the mirrors
  float cabHeight = 0.0f;    // top of the cab roof (deflector and lamps may stand higher)
  float frontZ = 0.0f;       // z of the front bumper face
  float rearZ = 0.0f;        // z of the end of the frame
  float cabBackZ = 0.0f;     // z of the back of the cab (or sleeper): a trailer's front stays behind it
  glm::vec3 hitch{0.0f};     // under the fifth-wheel centre, on the ground: where a trailer's root goes
  float hitchHeight = 0.0f;  // top of the fifth wheel (a trailer's kingpin meets it there)
  float wheelRadius = 0.0f;
  float wheelWidth = 0.0f;
  std::vector<WheelAnchor> wheels;
  glm::vec3 headlightL{0.0f}, headlightR{0.0f};
  glm::vec3 indicatorL{0.0f}, indicatorR{0.0f};
  glm::vec3 tailL{0.0f}, tailR{0.0f};
  glm::vec3 driverEye{0.0f};  // the driver's head, for the cockpit cameras
  glm::vec3 exhaust{0.0f};
};

// The anchors of truck `index` (clamped to 0..7).
const TruckAnchors& TruckModelAnchors(int index);

// A new truck model named "Truck<index>" (an index outside 0..7 logs one line and gives
// truck 0).
SceneObject* BuildTruckModel(int index);

}  // namespace fh::content
