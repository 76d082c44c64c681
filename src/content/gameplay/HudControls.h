#pragma once
// The drive panel's touch controls: buttons held down (gas, brake, steering, handbrake) with the
// vehicle package's on-screen input, the on-screen steering wheel and the gear lever.
#include <string>

#include <glm/vec2.hpp>

namespace fh {
class Button;
class SceneObject;
class Slider;
class Transform;
}  // namespace fh

namespace fh::content {

enum class PedalKind { Gas, Brake, SteerLeft, SteerRight, Handbrake };

SceneObject* MakeHoldButton(Transform* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, PedalKind kind);
SceneObject* MakeSteeringWheel(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                              glm::vec2 size);

struct GearLever {
  Slider* slider = nullptr;  // 0 drive, 0.5 reverse
  Button* button = nullptr;  // toggles the gear
  SceneObject* drive = nullptr;
  SceneObject* reverse = nullptr;
};
GearLever MakeGearLever(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

}  // namespace fh::content
