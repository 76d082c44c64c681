#pragma once
// The eight truck templates of GameManager.playerSettings.objectToSelect ("CarSelected"). A
// truck carries its look, a Rigidbody with its colliders and wheels, the vehicle controller and
// `TruckInteractionPoints`, with the children the game looks up: the hitch point at child 0,
// "Tanker" (holding the eight trailers of `Trucks` until one is hitched, and the trailer's
// indicator lamps), "CamOrignalPos", "GatePos", "PoliceStopPoint", the dashboard with
// "DashboardCamera" and "DashboardCamera (1)", the cameras, lamps and lifters.
#include <vector>

#include "platform/core/Template.h"

namespace fh {
class SceneObject;
}

namespace fh::content {

inline constexpr int kTruckCount = 8;
inline constexpr int kTrailerCount = 8;

SceneObject* BuildTruck(int index);
// A trailer with its body, wheels and hitch joint (connected when it is hitched).
SceneObject* BuildTrailer(int index);
std::vector<Template> TruckTemplates();

}  // namespace fh::content
