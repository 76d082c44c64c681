#pragma once
// Shorthands for content builders: a canvas with its scaler and raycaster, panels, labels,
// buttons and sliders with good-looking defaults. Positions and sizes are canvas units of the
// 1280x720 reference screen.
//
//   SceneObject* panel = ui::CreateCanvas("PausePanel", 10);
//   ui::CreatePanel(panel->transform(), "Back", Color(0, 0, 0, 0.6f));
//   Button* resume = ui::CreateButton(panel->transform(), "Resume", "RESUME", {0.5f, 0.5f}, {0, 0}, {260, 72});
//   resume->onClick.AddOperation(pausePanel, "resume");
//   ui::SetPanelShown(panel, false);
#include <glm/vec2.hpp>
#include <string>

#include "platform/core/Color.h"
#include "platform/ui/TextTypes.h"

namespace fh {

class SceneObject;
class Transform;
class Button;
class Image;
class Slider;
class Text;

namespace ui {

// A root (or nested, when parent is on a canvas) canvas scaled from 1280x720, with a raycaster.
SceneObject* CreateCanvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr);
// The scene's EventSystem with its input module.
SceneObject* CreateEventSystem();
// An empty UI object with a UiRect, filling its parent.
SceneObject* CreateUiObject(const std::string& name, Transform* parent);
// A flat panel filling its parent.
Image* CreatePanel(Transform* parent, const std::string& name, Color color, float cornerRadius = 0);
Image* CreateImage(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                   Color color);
// A label filling its parent.
Text* CreateText(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                 TextAnchor alignment = TextAnchor::MiddleCenter, Color color = Color::White());
// A rounded button with a centred label child named "Text".
Button* CreateButton(Transform* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size);
// A horizontal bar: children "Background", "Fill Area/Fill" and "Handle Slide Area/Handle".
Slider* CreateSlider(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                     Color fill = Color::Rgb(80, 200, 90));
// Shows or hides a panel the way the game does: its canvas and its raycaster together.
void SetPanelShown(SceneObject* canvasObject, bool shown);

}  // namespace ui
}  // namespace fh
