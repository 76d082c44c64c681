/*
 * Lets a gamepad work menus by turning d-pad, stick, A and B presses into selection moves and
 * event-system clicks. Apply runs once a frame and leaves early when the pad should not steer the
 * menus. PadWatch carries the previous frame's connection and stick push, and comparing them with
 * the present ones reveals an unplugged pad or a fresh push.
 */
#include "app/PadMenuNavigation.h"

#include <cmath>

#include "level/GameManager.h"
#include "menu/OptionsMenu.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiNavigation.h"

namespace fh {
namespace {

struct PadWatch {
  bool connected = false;
  glm::ivec2 stick{0};  // the stick's push last frame, per axis: -1, 0, 1
};

PadWatch& W() {
  static PadWatch watch;
  return watch;
}

// False whenever a link is missing, so scenes without a GameManager or a HUD count as menus.
bool Driving() {
  GameManager* gm = GameManager::instance;
  SceneObject* hud = gm ? gm->UI_Elements.HUD.get() : nullptr;
  return hud && hud->activeInHierarchy();
}

void PauseIfDriving() {
  if (!Driving()) return;
  if (SceneObject* canvas = GameManager::instance->UI_Elements.gameCanvas.get())
    if (Transform* pause = canvas->transform()->FindDescendant("PauseButton")) {
      // Pausing goes through the button's own click, as if the player had pressed it; if no such
      // button is found, nothing happens.
      EventSystem::Click(pause->sceneObject());
      Log::Info("gamepad unplugged: the level is paused");
    }
}

// Strictly beyond the threshold: 0.7 gives 1, 0.6 gives 0 and -0.7 gives -1.
int Push(float v) { return v > PadMenuNavigation::kStickPush ? 1 : v < -PadMenuNavigation::kStickPush ? -1 : 0; }

// The direction pushed this frame (screen axes, y down), or zero.
glm::vec2 Direction() {
  using B = GamepadButton;
  if (Input::GetGamepadButtonDown(B::DPadUp)) return {0, -1};
  if (Input::GetGamepadButtonDown(B::DPadDown)) return {0, 1};
  if (Input::GetGamepadButtonDown(B::DPadLeft)) return {-1, 0};
  if (Input::GetGamepadButtonDown(B::DPadRight)) return {1, 0};
  const glm::vec2 s = Input::gamepad().leftStick;
  // The stick's y grows upwards and the screen's downwards, hence the sign change.
  const glm::ivec2 now(Push(s.x), Push(-s.y));
  const glm::ivec2 before = W().stick;
  // Stored before the tests, so a held stick moves the selection once and must be released, or
  // thrown the other way, to move it again. On a fresh diagonal push the x axis wins.
  W().stick = now;
  if (now.x != 0 && now.x != before.x) return {static_cast<float>(now.x), 0};
  if (now.y != 0 && now.y != before.y) return {0, static_cast<float>(now.y)};
  return {0, 0};
}

Selectable* Selected() {
  EventSystem* es = EventSystem::current;
  SceneObject* object = es ? es->currentSelected() : nullptr;
  // A selected control that can no longer be clicked counts as none, so callers start again from
  // the first one.
  if (!object || !EventSystem::CanClick(object)) return nullptr;
  return object->GetComponent<Selectable>();
}

void Select(Selectable* s) {
  if (!s) return;
  s->Select();
  EventSystem::showSelection = true;
}

void Move(glm::vec2 dir) {
  Selectable* current = Selected();
  if (!current) {
    Select(UiNavigation::First());
    return;
  }
  if (auto* slider = dynamic_cast<Slider*>(current); slider && dir.x != 0) {
    // A push moves a twentieth of the range but at least 1: a 0..100 slider moves by 5, a 0..10
    // slider by 1 rather than 0.5. Up and down skip this branch and leave the slider.
    const float step = (slider->maxValue() - slider->minValue()) / PadMenuNavigation::kSliderSteps;
    slider->set_value(slider->value() + dir.x * std::max(step, 1.0f));
    EventSystem::showSelection = true;
    return;
  }
  Select(UiNavigation::Next(*current, dir));
}

void Back() {
  // Names form the outer loop, so their order of preference beats the order on screen. Returning
  // after one click keeps a single press from closing two panels.
  for (const char* name : PadMenuNavigation::kBackButtons)
    for (Selectable* s : UiNavigation::Reachable())
      if (s->sceneObject()->name == name) {
        EventSystem::Click(s->sceneObject());
        return;
      }
}

}  // namespace

void PadMenuNavigation::Apply() {
  const bool connected = Input::gamepad().connected;
  // Must come before the stored state is overwritten and before the early return, which a missing
  // pad takes.
  if (W().connected && !connected) PauseIfDriving();
  W().connected = connected;
  if (!connected || !EventSystem::current || Driving() || OptionsMenu::AnyListening()) return;
  if (const glm::vec2 dir = Direction(); dir != glm::vec2(0)) Move(dir);
  if (Input::GetGamepadButtonDown(GamepadButton::A)) {
    if (Selectable* s = Selected()) {
      EventSystem::showSelection = true;
      EventSystem::Click(s->sceneObject());
    } else {
      // With nothing selected, A only brings up a selection; a second press clicks it.
      Select(UiNavigation::First());
    }
  }
  if (Input::GetGamepadButtonDown(GamepadButton::B)) Back();
}

}  // namespace fh
