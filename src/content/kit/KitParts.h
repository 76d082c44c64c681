#pragma once
// Building blocks the stunt kit's scenes share: plain coloured solids, sun and sky, the camera,
// the kit's packaged materials, the drive pedals (or the steering wheel) and the course vehicles.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Core.h"
#include "platform/core/Color.h"

namespace fh {
class Mesh;
}

namespace fh::content::kitparts {

SceneObject* Solid(const std::string& name, std::shared_ptr<Mesh> mesh, Color color, glm::vec3 position,
                   Transform* parent = nullptr);
void BuildSunAndSky(Color sky);
SceneObject* BuildCamera(glm::vec3 at, glm::vec3 lookAt);

// The ring materials and the body paints "CarMaterials/car_body 1..8" (once per process).
void RegisterKitMaterials();

// Gas, brake and arrows on the HUD, wired to every vehicle controller of the scene. With
// `followChoice`, the chosen steering control decides: "Steering" draws the steering wheel
// turning hidden arrows, "Tilt" hides the arrows.
void BuildDrivePedals(Transform* hud, SceneObject* canvasObject, bool followChoice);

// Where a truck's painted body sits in the truck.
inline constexpr const char* kModelBody = "Model/Body";

// Course vehicle `index` under `parent`: the player's tag on its root and the collision tag on
// its body's colliders, the life and fall checks, the stored body paint; inactive.
SceneObject* BuildKitVehicle(int index, Transform* parent);

}  // namespace fh::content::kitparts
