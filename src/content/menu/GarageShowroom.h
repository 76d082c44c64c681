#pragma once
// The garage's 3D showroom: its camera and light, the turntable, and on it the trucks
// (group "Trucks") and the trailers (group "Trailers"), each with its CarsValues from
// data/garage.json (a bad file: one error, and only the first truck and trailer). The models
// are the ones the levels drive (content/world/TruckModels.h, TrailerModels.h).
#include <vector>

#include "platform/core/Core.h"

namespace fh {
class MainMenuManager;
}

namespace fh::content {

inline constexpr int kGarageTruckCount = 8;
inline constexpr int kGarageTrailerCount = 8;

// A showroom truck or trailer model, its root at ground level, facing +Z. The painted body
// is the child "Body".
SceneObject* MakeGarageTruckModel(int index);
SceneObject* MakeGarageTrailerModel(int index);

// The colour of paint button i (0..4: black, blue, yellow, green, red), as the swatch shows it
// and the paint texture carries it.
Color GaragePaintColor(int paint);

// Builds the showroom under a new inactive root "GarageElements" and fills the menu's garage
// references (GarageElements, Trucks, Trailers, objects, trailerObjects).
void BuildGarageShowroom(MainMenuManager& menu);

}  // namespace fh::content
