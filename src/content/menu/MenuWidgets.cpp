/*
 * Builds the menu's UI pieces in layers: the rect and fill helpers create, parent and place a
 * scene object, and the other helpers add components to such objects or combine them into buttons,
 * bars and panels. Callers get back the part they will go on to use, often a component rather than
 * its object. Apart from one animation controller shared by the pop-in panels, nothing here keeps
 * state between calls.
 */
#include "content/menu/MenuWidgets.h"

#include <nlohmann/json.hpp>

#include "content/menu/MenuIcons.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/UiRect.h"

namespace fh::content::widgets {

SceneObject* MakeRect(Transform* parent, std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  SceneObject* object = SceneObject::Create(std::move(name));
  // False keeps the local values instead of the world position, and the placement that follows is
  // then relative to this parent.
  object->transform()->SetParent(parent, false);
  UiRect::Of(object)->Place(anchor, position, size);
  return object;
}

SceneObject* MakeFill(Transform* parent, std::string name, float inset) {
  SceneObject* object = SceneObject::Create(std::move(name));
  object->transform()->SetParent(parent, false);
  UiRect::Of(object)->Stretch(inset);
  return object;
}

Image* AddImage(SceneObject* object, Color color, float cornerRadius, std::shared_ptr<Texture2D> sprite) {
  auto* image = object->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  image->sprite = std::move(sprite);
  return image;
}

Image* MakeImage(Transform* parent, std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, Color color,
                 float cornerRadius, std::shared_ptr<Texture2D> sprite) {
  return AddImage(MakeRect(parent, std::move(name), anchor, position, size), color, cornerRadius, std::move(sprite));
}

Text* MakeText(Transform* parent, std::string name, std::string text, glm::vec2 anchor, glm::vec2 position,
               glm::vec2 size, TextStyle style) {
  auto* label = MakeRect(parent, std::move(name), anchor, position, size)->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = style.fontSize;
  label->alignment = style.alignment;
  label->color = style.color;
  label->fontStyle = style.bold ? FontStyle::Bold : FontStyle::Normal;
  // Labels let touches through to what lies beneath, such as a button's own image.
  label->raycastTarget = false;
  return label;
}

Button* MakeButton(Transform* parent, std::string name, std::string label, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, Color color, int fontSize) {
  SceneObject* object = MakeRect(parent, std::move(name), anchor, position, size);
  // This image is also the button's touch area, since the label ignores touches.
  AddImage(object, color, kButtonRadius);
  auto* button = object->AddComponent<Button>();
  // An empty label creates no "Label" child at all, so code looking for that child must allow for
  // its absence.
  if (!label.empty()) {
    Text* text = MakeText(object->transform(), "Label", std::move(label), kCentre, {0, 0}, size, {fontSize});
    // Stretching replaces the centred placement, so the label follows the button less 6 units on
    // each side: a 380x128 button gives it 368x116.
    UiRect::Of(text->sceneObject())->Stretch(6);
  }
  return button;
}

void OnClick(Button* button, Component* target, std::string operation) {
  // The operation is added by name to those already bound, so calling this twice on a button gives
  // it two operations.
  button->onClick.AddOperation(target, std::move(operation));
}

void OnClick(Button* button, Component* target, std::string operation, int argument) {
  // The single argument travels as a one-element array, the form in which an operation takes its
  // arguments.
  button->onClick.AddOperation(target, std::move(operation), OperationArgs::array({argument}));
}

Canvas* MakePanel(Transform* parent, std::string name, bool shown) {
  SceneObject* object = MakeFill(parent, std::move(name));
  auto* canvas = object->AddComponent<Canvas>();
  auto* raycaster = object->AddComponent<GraphicRaycaster>();
  // Canvas and raycaster are switched together, so a hidden panel neither draws nor takes touches.
  // The object itself stays active, and showing the panel later means enabling both components.
  canvas->set_enabled(shown);
  raycaster->set_enabled(shown);
  return canvas;
}

Slider* MakeBar(Transform* parent, std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, Color fill) {
  SceneObject* object = MakeRect(parent, std::move(name), anchor, position, size);
  // A radius of half the height gives round ends. The fill is inset by 3 on each side, so its
  // radius uses the height less 6: a bar 22 high has radii of 11 and 8. The height must stay above
  // 6.
  AddImage(object, Color::Rgb(8, 14, 28), size.y / 2)->raycastTarget = false;
  SceneObject* area = MakeFill(object->transform(), "Fill Area", 3);
  SceneObject* fillObject = MakeFill(area->transform(), "Fill");
  AddImage(fillObject, fill, (size.y - 6) / 2)->raycastTarget = false;
  auto* slider = object->AddComponent<Slider>();
  // The slider sizes this rect inside "Fill Area", which is why the inset sits on that parent and
  // not on the fill.
  slider->fillRect = UiRect::Of(fillObject);
  slider->set_interactable(false);
  // Without this the slider, being non-interactable, would take on its disabled look.
  slider->transition = Selectable::Transition::None;
  return slider;
}

Animator* AddPopIn(SceneObject* object, bool enabled) {
  // Built on the first call and shared by every later one, so a change to this clip affects all
  // pop-in panels.
  static const AnimatorControllerPtr controller = [] {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "PopIn";
    clip->length = 0.25f;
    AnimationTrack& track = clip->Track("");
    // The scale gains 0.07 in the first 0.12 seconds and the last 0.01 over the remaining 0.13, so
    // the panel settles gently.
    track.localScale = {{0.0f, {0.92f, 0.92f, 1}}, {0.12f, {0.99f, 0.99f, 1}}, {0.25f, {1, 1, 1}}};
    auto c = std::make_shared<AnimatorController>();
    c->name = "MenuPanel";
    c->AddState("PopIn", clip);
    return c;
  }();
  auto* animator = object->AddComponent<Animator>();
  animator->set_controller(controller);
  // Unscaled time lets the animation run even while the game's time scale is zero.
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  animator->set_enabled(enabled);
  return animator;
}

Text* MakeCoinPill(Transform* parent, std::string name, glm::vec2 anchor, glm::vec2 position) {
  Image* pill = MakeImage(parent, std::move(name), anchor, position, {230, 64}, palette::kStrip, 32);
  pill->raycastTarget = false;
  // The coin covers 8 to 60 units from the left. The amount starts at 70 and ends at 220, inside
  // the pill's width of 230.
  MakeImage(pill->transform(), "Coin", kLeft, {8, 0}, {52, 52}, Color::White(), 0, CoinIcon())->raycastTarget = false;
  return MakeText(pill->transform(), "Amount", "0", kLeft, {70, 0}, {150, 56},
                  {34, TextAnchor::MiddleLeft, palette::kCoin});
}

}  // namespace fh::content::widgets
