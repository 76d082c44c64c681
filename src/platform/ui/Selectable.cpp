/*
 * Tracks which pointers hold a control down and turns that state into a tint for its graphic.
 * Pointer down records the id and selects the control, pointer up removes the id, and disabling
 * the control drops them all. Once per layout pass BeforeChildrenLayout works out the tint from
 * the current state and hands it to the graphic, so state changes need no repaint call of their
 * own.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace fh {

void ColorBlock::Inspect(Inspector& in) {
  in.Field("normalColor", normalColor);
  in.Field("pressedColor", pressedColor);
  in.Field("disabledColor", disabledColor);
  in.Field("colorMultiplier", colorMultiplier);
}

void Selectable::set_interactable(bool value) {
  interactable_ = value;
  // Without this the control would still count as pressed when made interactable again.
  if (!value) pressedBy_.clear();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current) es->SetSelected(sceneObject());
}

void Selectable::OnDisable() { pressedBy_.clear(); }

void Selectable::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  // Each id is held once, so two fingers keep the control pressed until both are lifted.
  if (std::find(pressedBy_.begin(), pressedBy_.end(), e.pointerId) == pressedBy_.end())
    pressedBy_.push_back(e.pointerId);
  Select();
}

// Runs even while not interactable; an id that was not recorded is simply not found.
void Selectable::OnPointerUp(const PointerEventData& e) { std::erase(pressedBy_, e.pointerId); }

Graphic* Selectable::ResolvedTargetGraphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  // Kept: the layout walk asks every frame, and a search by type is a dynamic_cast per component.
  if (!ownGraphic_) ownGraphic_ = GetComponent<Graphic>();
  return ownGraphic_.get();
}

Color Selectable::CurrentTint() const {
  if (transition != Transition::ColorTint) return Color::White();
  // Disabled wins over pressed, and pressed over normal.
  Color c = !IsInteractable() ? colors.disabledColor : IsPressed() ? colors.pressedColor : colors.normalColor;
  if (EventSystem::showSelection && EventSystem::current && EventSystem::current->currentSelected() == sceneObject() &&
      IsInteractable() && !IsPressed()) {
    // Replaces the normal colour, but is still scaled by colorMultiplier below.
    c = kSelectedTint;
  }
  const float m = colors.colorMultiplier;
  // Capped per channel, alpha included: 0.784 with a multiplier of 2 becomes 1, not 1.568.
  return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
}

void Selectable::BeforeChildrenLayout() {
  if (Graphic* g = ResolvedTargetGraphic()) g->set_tint(CurrentTint());
}

void Selectable::Inspect(Inspector& in) {
  in.Property(
      "interactable", [this] { return interactable(); }, [this](bool v) { set_interactable(v); });
  in.ReadOnly("pressed", IsPressed());
  in.Field("colors", colors);
  in.Field("targetGraphic", targetGraphic);
}

}  // namespace fh
