/*
 * Three independent components: a dial filled by a sequence, a steering wheel, and a control
 * choice kept in preferences. The wheel turns pointer movement into wheelAngle in OnFrame,
 * publishes it as the static xAxis and draws it in OnDrawGui. Layout has to run first, since hit
 * test, angles and drawing all use its rectangle or centre.
 */
#include "kit/RadialSlider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "kit/CanvasController.h"
#include "platform/core/Inspector.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progress/Keys.h"

namespace fh {

// ---- charge dial ----------------------------------------------------------------------------

void RadialSlider::OnStart() {
  angle = 0;
  angleInt = 0;
}

void RadialSlider::OnEnable() { StartSequence(Track()); }

// Half full gives red 0.5, green about 0.96 and blue about 0.008; fills outside 0 to 1 are
// clamped.
Color RadialSlider::ColorAt(float fill) {
  const float a = std::clamp(fill, 0.0f, 1.0f);
  return Color(1 - a, 0.92156863f + 0.07843137f * a, 0.015686275f * (1 - a), 1);
}

Sequence RadialSlider::Track() {
  const Canvas* canvas = sceneObject()->GetComponentInParent<Canvas>();
  if (!canvas || !canvas->raycaster() || !StandaloneInputModule::active) {
    Log::Warning(sceneObject()->name + ": the charge dial needs a raycaster above it and an input module");
    // The sequence ends here, so the dial stays still until it is enabled again.
    co_return;
  }
  while (true) {
    // Once full, the value steps slightly past 1 and is put back to 1 on the next frame.
    angle = angle <= 1 ? angle + Time::frameTime * kFillPerSecond : 1.0f;
    if (image) {
      image->set_fillAmount(angle);
      image->color = ColorAt(angle);
    }
    // The cast cuts decimals, so 0.509 shows 50%.
    angleInt = static_cast<int>(angle * 100);
    if (label) label->text = std::to_string(angleInt) + "%";
    co_await NextFrame();
  }
}

void RadialSlider::Inspect(Inspector& in) {
  in.ReadOnly("angle", angle);
  in.ReadOnly("angleInt", angleInt);
}

// ---- steering wheel -------------------------------------------------------------------------

void Steering::OnStart() {
  const glm::ivec2 screen = UiSystem::Get().screenSize();
  Layout(screen.x, screen.y);
}

void Steering::Layout(int width, int height) {
  w = width;
  h = height;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Sizes follow the screen width: 1000 x 500 gives x 40, y 267 and a side of 200. The centre
  // below flips y to the pointer's bottom-left origin, giving (140, 133).
  wheelPosition = Rect(0.04f * fw, fh - 0.233f * fw, 0.2f * fw, 0.2f * fw);
  wheelCenter = {wheelPosition.x + wheelPosition.width / 2, fh - wheelPosition.y - wheelPosition.height / 2};
  wheelAngle = 0;
  wheelBeingHeld = false;
}

// Degrees away from straight up, 0 to 180 on either side, so the caller must work out the
// direction. The clamp keeps rounding from pushing acos out of its domain.
float Steering::PointerAngle(glm::vec2 pointer) const {
  const glm::vec2 d = pointer - wheelCenter;
  if (glm::length(d) <= 0) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::vec2(0, 1), glm::normalize(d)), -1.0f, 1.0f)));
}

void Steering::OnFrame() {
  const glm::vec2 pointer(Input::mousePosition());
  const float b = PointerAngle(pointer);
  if (wheelBeingHeld) {
    if (glm::distance(pointer, wheelCenter) > kHoldRadius) {
      const float c = b - wheelTempAngle;
      // Right of the centre, clockwise movement raises the pointer angle; left of it, it lowers
      // it. Going from 30 to 40 on the right or from 40 to 30 on the left both take 10 off
      // wheelAngle.
      wheelAngle += pointer.x > wheelCenter.x ? -c : c;
    }
    wheelAngle = std::clamp(wheelAngle, -maximumAngle, maximumAngle);
    // Updated inside the hold radius too, so the wheel does not jump when the finger leaves it.
    wheelTempAngle = b;
    if (Input::GetMouseButtonUp(0)) wheelBeingHeld = false;
  } else {
    const glm::vec2 fromTop(pointer.x, static_cast<float>(h) - pointer.y);
    if (Input::GetMouseButtonDown(0) && wheelPosition.Contains(fromTop)) {
      wheelBeingHeld = true;
      // Starting from the grab angle keeps the touch itself from turning the wheel.
      wheelTempAngle = b;
    }
    if (std::abs(wheelAngle) > 1e-4f) {
      const float step = wheelFreeSpeed * Time::frameTime;
      // At 200 degrees per second a 0.02 s frame moves 4 degrees; a smaller rest goes straight to
      // 0, or the wheel would swing past the centre.
      if (std::abs(wheelAngle) > step) {
        wheelAngle -= wheelAngle > 0 ? step : -step;
      } else {
        wheelAngle = 0;
        return;  // the output keeps its value this frame
      }
    }
  }
  // With the default limit, 500 degrees left gives -1 and 500 right gives 1.
  xAxis = wheelAngle * kOutputPerDegree;
}

void Steering::OnDrawGui() {
  // The GUI matrix is shared, so it is put back below, or later drawing would be rotated too.
  const glm::mat4 saved = GUI::matrix;
  GUIUtility::RotateAroundPivot(-wheelAngle, wheelPosition.center() + deltaPivot);
  if (CanvasController::GamePlayEnabled && wheelTexture) GUI::DrawTexture(wheelPosition, wheelTexture);
  GUI::matrix = saved;
}

void Steering::Inspect(Inspector& in) {
  in.Field("maximumAngle", maximumAngle);
  in.Field("wheelFreeSpeed", wheelFreeSpeed);
  in.ReadOnly("wheelAngle", wheelAngle);
  in.ReadOnly("wheelBeingHeld", wheelBeingHeld);
  in.ReadOnly("xAxis", xAxis);
}

// ---- control choice -------------------------------------------------------------------------

SteeringControlSelection::SteeringControlSelection() {
  Bind(kSelectButton, [this] { Select(kButtons); });
  Bind(kSelectTilt, [this] { Select(kTilt); });
  Bind(kSelectSteering, [this] { Select(kSteering); });
  Bind(kBack, [this] {
    if (SettingsPanel) SettingsPanel->SetActive(false);
  });
}

void SteeringControlSelection::OnStart() { Select(kButtons); }

void SteeringControlSelection::Select(const char* stored) {
  // A std::string makes the comparisons below go by content, not by pointer. A value matching none
  // of the three clears all marks but is still stored.
  const std::string choice(stored);
  if (ButtonOn) ButtonOn->SetActive(choice == kButtons);
  if (TiltOn) TiltOn->SetActive(choice == kTilt);
  if (SteerOn) SteerOn->SetActive(choice == kSteering);
  Prefs::SetString(keys::SteerControl, choice);
}

}  // namespace fh
