#pragma once
// What the gameplay scene's objects look like: the level's world (terrain, roads, buildings),
// the trucks and trailers, the police, the gate and the worker. The scene builders place these
// looks; the shapes themselves come from the world's mesh builders.
#include "content/levels/LevelData.h"
#include "platform/core/Color.h"

namespace fh {
class GameObject;
}

namespace fh::content {

// The whole static world of a level, with its colliders; one root object.
GameObject* LevelWorldLook(const LevelData& level);
// Truck i's body (wheels are posed by the vehicle controller and made by TruckWheelLook).
GameObject* TruckLook(int index);
GameObject* TruckWheelLook(int index, float radius);
GameObject* TrailerLook(int index);
GameObject* PoliceGuardLook();
GameObject* PoliceCarLook();
GameObject* GateLook();  // the barrier arm is its child "Arm", pivoting about its local Z
GameObject* WorkerLook();
// A plain low box in a colour, for marks and placeholders of later parts.
GameObject* BoxLook(const char* name, glm::vec3 size, Color color);

}  // namespace fh::content
