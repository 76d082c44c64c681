/*
 * Makes the on-screen driving controls from the common menu widgets: each builder lays out the
 * images, attaches the component that takes the touches and returns what the drive panel needs to
 * keep. Nothing here moves the truck.
 */
#include "content/gameplay/HudControls.h"

#include <algorithm>

#include "content/menu/MenuWidgets.h"
#include "platform/core/Core.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/OnScreenSteeringWheel.h"

namespace fh::content {
namespace {

using namespace widgets;

constexpr Color kPedal = Color::Rgb(20, 30, 52, 210);
constexpr Color kPedalGas = Color::Rgb(46, 140, 60, 220);
constexpr Color kPedalBrake = Color::Rgb(190, 50, 44, 220);

// Steering buttons fall to the default, so a new pedal kind looks like them until it gets a case.
Color PedalColor(PedalKind kind) {
  switch (kind) {
    case PedalKind::Gas: return kPedalGas;
    case PedalKind::Brake:
    case PedalKind::Handbrake: return kPedalBrake;
    default: return kPedal;
  }
}

}  // namespace

SceneObject* MakeHoldButton(Transform* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, PedalKind kind) {
  // The smallest of three limits wins. "GAS" at 130 by 210 gives 44.2, 71.4 and 54.2, so size 44;
  // "BRAKE" at 130 by 150 gives 44.2, 51 and 32.5, so 32. Counting at least two characters keeps a
  // single letter from growing too large.
  const float fit = size.x * 1.25f / static_cast<float>(std::max<size_t>(label.size(), 2));  // the label fits across
  const int fontSize = static_cast<int>(std::min({size.x * 0.34f, size.y * 0.34f, fit}));
  Button* button = MakeButton(parent, name, label, anchor, position, size, PedalColor(kind), fontSize);
  button->sceneObject()->AddComponent<OnScreenInput>();  // held down: the vehicle controller reads it
  return button->sceneObject();
}

SceneObject* MakeSteeringWheel(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                              glm::vec2 size) {
  // A radius of half the width makes the rim round, and 0.31 does the same for the hub at 0.62.
  // Hub and spoke ignore touches, so a drag begun on them still reaches the rim.
  Image* rim = MakeImage(parent, name, anchor, position, size, Color::Rgb(30, 34, 44, 230), size.x / 2);
  Image* hub = MakeImage(rim->transform(), "Hub", kCentre, {0, 0}, size * 0.62f, Color::Rgb(70, 78, 96), size.x * 0.31f);
  hub->raycastTarget = false;
  MakeImage(rim->transform(), "Spoke", kCentre, {0, 0}, {size.x * 0.9f, size.y * 0.12f}, Color::Rgb(70, 78, 96), 8)
      ->raycastTarget = false;
  rim->sceneObject()->AddComponent<OnScreenSteeringWheel>();
  return rim->sceneObject();
}

GearLever MakeGearLever(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size) {
  GearLever lever;
  Image* plate = MakeImage(parent, name, anchor, position, size, kPedal, 18);
  // The button is on the plate, so a tap beside the narrow slider counts too.
  lever.button = plate->sceneObject()->AddComponent<Button>();
  Slider* slider = MakeBar(plate->transform(), "Lever", kCentre, {0, 0}, {size.x * 0.28f, size.y * 0.64f},
                           Color::Rgb(230, 230, 230));
  // Value 0 is at the top by the D and 0.5 at the bottom by the R. The lever starts at 0, which is
  // why R is hidden below.
  slider->direction = Slider::Direction::TopToBottom;
  slider->set_maxValue(0.5f);
  slider->set_value(0);
  lever.slider = slider;
  lever.drive = MakeText(plate->transform(), "D", "D", kTop, {0, -4}, {size.x, 30}, {26, TextAnchor::MiddleCenter, palette::kGo})
                    ->sceneObject();
  lever.reverse = MakeText(plate->transform(), "R", "R", kBottom, {0, 4}, {size.x, 30}, {26, TextAnchor::MiddleCenter, palette::kStop})
                      ->sceneObject();
  lever.reverse->SetActive(false);
  return lever;
}

}  // namespace fh::content
