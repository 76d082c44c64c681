#include "app/DrivingShortcuts.h"

#include <array>
#include <string>

#include "level/GameManager.h"
#include "platform/core/Core.h"
#include "platform/ui/EventSystem.h"
#include "truck/DriveButtons.h"

namespace fh {
namespace {

constexpr std::array<DrivingShortcuts::Shortcut, 9> kShortcuts{{
    {"Horn", DriveAction::Horn, true},
    {"CameraButton", DriveAction::Camera, false},
    {"Headlights", DriveAction::Lights, false},
    {"IndicatorLeft", DriveAction::IndicatorLeft, false},
    {"IndicatorRight", DriveAction::IndicatorRight, false},
    {"GearLever", DriveAction::Gear, false},
    {"PauseButton", DriveAction::Pause, false},
    {"MusicButton", DriveAction::Music, false},
    {"Cruise", DriveAction::Cruise, false},
}};

// The held shortcuts' buttons while their pointer is down, by table index.
std::array<Ref<SceneObject>, kShortcuts.size()> gHeld;

bool Held(const DrivingShortcuts::Shortcut& s) { return ControlBindings::Held(s.action); }
bool Pressed(const DrivingShortcuts::Shortcut& s) { return ControlBindings::Pressed(s.action); }

// The drive panel's canvas of the running level, or null outside the gameplay scene.
SceneObject* GameCanvas() {
  if (GameManager* gm = GameManager::instance)
    if (SceneObject* canvas = gm->UI_Elements.gameCanvas.get()) return canvas;
  return DriveButtons::instance ? DriveButtons::instance->sceneObject() : nullptr;
}

// Inactive objects included: an inactive button is found and then refused.
SceneObject* FindByName(Transform* t, const char* name) {
  Transform* found = t->FindDescendant(name);
  return found ? found->sceneObject() : nullptr;
}

SceneObject* FindButton(const char* name) {
  SceneObject* canvas = GameCanvas();
  return canvas ? FindByName(canvas->transform(), name) : nullptr;
}

// A refusal is no mistake: a finger could not have pressed the button either.
void FollowHeld(const DrivingShortcuts::Shortcut& s, Ref<SceneObject>& pressed) {
  const bool held = Held(s);
  if (held && !pressed) {
    SceneObject* button = Pressed(s) ? FindButton(s.button) : nullptr;
    if (button && EventSystem::Press(button)) pressed = button;
  } else if (!held && pressed) {
    EventSystem::Release(pressed.get());
    pressed = nullptr;
  }
}

// The pause key closes the pause panel again, through the panel's own Resume button.
void ResumeFromPause() {
  GameManager* gm = GameManager::instance;
  SceneObject* panel = gm ? gm->UI_Panels.pausedPanel.get() : nullptr;
  if (SceneObject* resume = panel ? FindByName(panel->transform(), "Resume") : nullptr) EventSystem::Click(resume);
}

}  // namespace

std::span<const DrivingShortcuts::Shortcut> DrivingShortcuts::Shortcuts() { return kShortcuts; }

void DrivingShortcuts::Apply() {
  for (size_t i = 0; i < kShortcuts.size(); ++i) {
    const Shortcut& s = kShortcuts[i];
    if (s.held) {
      FollowHeld(s, gHeld[i]);
    } else if (Pressed(s)) {
      SceneObject* button = FindButton(s.button);
      const bool clicked = button && EventSystem::Click(button);
      if (!clicked && s.action == DriveAction::Pause) ResumeFromPause();  // the open panel covers the button
    }
  }
}

}  // namespace fh
