#pragma once
// The eight fuel tankers (trailers 0..7), each with its own tank shape and livery: round,
// oval and twin-compartment tanks, polished steel and painted, with walkways, hatches, rear
// ladder, bumper lamps and hazard placards, so they read as tankers from the chase camera.
//
// Frame: origin on the ground right under the kingpin, +Z towards the truck (the tank runs
// back along -Z), +Y up. Placed at a truck's hitch anchor, the kingpin meets the fifth wheel.
// Children:
//   "Body"        the painted or polished tank (paint in "_MainTex", as the garage sets it)
//   "Frame"       chassis, bumper, landing legs, walkway, ladder, placards
//   "Wheels"      "WheelL1", "WheelR1", "WheelL2", "WheelR2" (and "WheelL3", "WheelR3"),
//                 front axle first, each at its wheel centre, axle along X
//   "Lamps"       "TailL", "TailR", "MarkerLamps"
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "content/world/VehicleParts.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

inline constexpr int kTrailerModelCount = 8;

// All in metres in the model's frame.
struct TrailerAnchors {
  std::string name;
  float length = 0.0f;  // front of the tank to the rear bumper
  float width = 0.0f;
  float height = 0.0f;         // top of the tank (walkway rails aside)
  float frontZ = 0.0f;         // z of the front of the tank (ahead of the kingpin)
  float rearZ = 0.0f;          // z of the rear bumper
  glm::vec3 kingpin{0.0f};     // the coupling point, at the trucks' hitch height
  glm::vec3 bodyCenter{0.0f};  // centre of the box around the tank
  glm::vec3 bodySize{0.0f};    // size of that box
  float wheelRadius = 0.0f;
  float wheelWidth = 0.0f;
  std::vector<WheelAnchor> wheels;
  glm::vec3 tailL{0.0f}, tailR{0.0f};
  glm::vec3 legs{0.0f};  // foot of the landing legs (between them)
};

const TrailerAnchors& TrailerModelAnchors(int index);

// A new tanker model named "Trailer<index>" (an index outside 0..7 logs one line and gives
// trailer 0).
SceneObject* BuildTrailerModel(int index);

}  // namespace fh::content
