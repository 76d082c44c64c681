/*
 * Attaches the touch input components to the drive panel's controls and returns nothing, leaving
 * any further set-up to the caller.
 */
#include "content/gameplay/VehicleParts.h"

#include "platform/core/Core.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/OnScreenSteeringWheel.h"

namespace fh::content {

void AddTouchInput(GameObject* button, PedalKind) { button->AddComponent<OnScreenInput>(); }

void AddSteeringWheelInput(GameObject* wheel) { wheel->AddComponent<OnScreenSteeringWheel>(); }

}  // namespace fh::content
