/*
 * Assembles ready-made UI objects out of scene objects and components. The builders stack: Child
 * makes a bare object with a UiRect, CreateUiObject stretches it over its parent, CreatePanel and
 * CreateText add a graphic to that, and buttons and sliders combine these and wire up the
 * references between the parts. Parents are set before components are added, which matters for
 * canvases. SetPanelShown later toggles what CreateCanvas built.
 */
#include "platform/ui/UiBuild.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaling.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"

namespace fh::ui {
namespace {

SceneObject* Child(const std::string& name, Transform* parent) {
  SceneObject* go = SceneObject::Create(name);
  // False asks to keep the local pose, not the world pose, so the child is placed relative to its
  // parent.
  if (parent) go->transform()->SetParent(parent, false);
  go->AddComponent<UiRect>();
  return go;
}

}  // namespace

SceneObject* CreateCanvas(const std::string& name, int sortingOrder, Transform* parent) {
  SceneObject* go = SceneObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  auto* rt = go->AddComponent<UiRect>();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  // Asked after parenting, since the answer depends on whether a canvas lies above. A root gets
  // its own scaling; a nested canvas fills its parent and must override sorting for its
  // sortingOrder to count.
  if (canvas->isRootCanvas()) {
    go->AddComponent<CanvasScaling>();
  } else {
    rt->Stretch();
    canvas->overrideSorting = true;
  }
  go->AddComponent<GraphicRaycaster>();
  return go;
}

SceneObject* CreateEventSystem() {
  SceneObject* go = SceneObject::Create("EventSystem");
  go->AddComponent<EventSystem>();
  go->AddComponent<StandaloneInputModule>();
  return go;
}

SceneObject* CreateUiObject(const std::string& name, Transform* parent) {
  SceneObject* go = Child(name, parent);
  go->GetComponent<UiRect>()->Stretch();
  return go;
}

Image* CreatePanel(Transform* parent, const std::string& name, Color color, float cornerRadius) {
  auto* image = CreateUiObject(name, parent)->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  return image;
}

Image* CreateImage(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                   Color color) {
  SceneObject* go = Child(name, parent);
  go->GetComponent<UiRect>()->Place(anchor, position, size);
  auto* image = go->AddComponent<Image>();
  image->color = color;
  return image;
}

Text* CreateText(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                 TextAnchor alignment, Color color) {
  auto* label = CreateUiObject(name, parent)->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = color;
  // Labels let pointers through, so a press on a button's text reaches the button.
  label->raycastTarget = false;
  return label;
}

Button* CreateButton(Transform* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size) {
  Image* face = CreateImage(parent, name, anchor, position, size, Color::Rgb(38, 110, 200));
  // Based on the shorter side: a 260 by 72 button gets a radius of about 13.
  face->cornerRadius = std::min(size.x, size.y) * 0.18f;
  auto* button = face->sceneObject()->AddComponent<Button>();
  button->targetGraphic = face;
  // The label scales with the height and is cut to a whole size: 72 * 0.42 = 30.24 becomes 30.
  Text* text = CreateText(face->transform(), "Text", label, static_cast<int>(size.y * 0.42f));
  text->fontStyle = FontStyle::Bold;
  return button;
}

Slider* CreateSlider(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                     Color fill) {
  SceneObject* go = Child(name, parent);
  go->GetComponent<UiRect>()->Place(anchor, position, size);
  auto* slider = go->AddComponent<Slider>();
  // A radius of half the height gives the bar fully rounded ends.
  Image* back = CreatePanel(go->transform(), "Background", Color::Rgb(30, 30, 36, 220), size.y * 0.5f);
  slider->targetGraphic = back;
  // The fill gets a container of its own because the slider rewrites the fill's anchors as
  // fractions of its parent.
  SceneObject* fillArea = CreateUiObject("Fill Area", go->transform());
  Image* fillImage = CreatePanel(fillArea->transform(), "Fill", fill, size.y * 0.5f);
  slider->fillRect = fillImage->GetComponent<UiRect>();
  // Also the area the slider maps pointers onto, as it measures the handle's parent. It fills the
  // slider, so the whole bar responds.
  SceneObject* handleArea = CreateUiObject("Handle Slide Area", go->transform());
  Image* handle =
      CreateImage(handleArea->transform(), "Handle", {0, 0.5f}, {0, 0}, {size.y * 1.3f, size.y * 1.3f}, Color::White());
  // The centred pivot puts the middle of the handle on the value.
  handle->GetComponent<UiRect>()->pivot = {0.5f, 0.5f};
  // Replaces the anchor given above with one stretched over the area's height, matching what the
  // slider sets in each layout pass.
  handle->GetComponent<UiRect>()->SetAnchors({0, 0}, {0, 1});
  // The height is added to the stretched span, while the width stands alone. For a bar 20 high
  // that is 26 wide and 20 + 6 = 26 high, and the radius of 13 makes it a circle.
  handle->GetComponent<UiRect>()->sizeDelta = {size.y * 1.3f, size.y * 0.3f};
  handle->cornerRadius = size.y * 0.65f;
  slider->handleRect = handle->GetComponent<UiRect>();
  return slider;
}

void SetPanelShown(SceneObject* canvasObject, bool shown) {
  // A null object is ignored quietly; one lacking either component is logged and left unchanged.
  if (!canvasObject) return;
  auto* canvas = canvasObject->GetComponent<Canvas>();
  auto* raycaster = canvasObject->GetComponent<GraphicRaycaster>();
  if (!canvas || !raycaster) {
    Log::Error("UI: '" + canvasObject->name + "' is not a panel (needs a Canvas and a GraphicRaycaster)");
    return;
  }
  // The object itself stays active, so its other components are not disabled by hiding the panel.
  // Toggling just the canvas would leave a hidden panel with its raycaster still enabled.
  canvas->set_enabled(shown);
  raycaster->set_enabled(shown);
}

}  // namespace fh::ui
