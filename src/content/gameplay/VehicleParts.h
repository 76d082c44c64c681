#pragma once
// The vehicle package's input components on the drive panel's controls.
#include "content/gameplay/HudControls.h"

namespace fh {
class GameObject;
}

namespace fh::content {

void AddTouchInput(GameObject* button, PedalKind kind);
void AddSteeringWheelInput(GameObject* wheel);

}  // namespace fh::content
