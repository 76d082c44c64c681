#pragma once
// Base of the controls a pointer can operate. While not interactable a control ignores
// pointers (they are still stopped by its graphic) and shows its disabled tint; while held
// down it shows its pressed tint. The tint multiplies the colour of targetGraphic (by default
// the graphic on the same object).
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiComponent.h"

namespace fh {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor = Color(0.784f, 0.784f, 0.784f, 1);
  Color disabledColor = Color(0.784f, 0.784f, 0.784f, 0.5f);
  float colorMultiplier = 1;
  void Inspect(Inspector& in);
};

class Selectable : public UiComponent, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // The tint of the event system's selection while it is shown (a gamepad moves it).
  static constexpr Color kSelectedTint = Color(1.0f, 0.86f, 0.35f, 1);

  enum class Transition { None, ColorTint };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // null: the graphic on this object

  bool interactable() const { return interactable_; }
  void set_interactable(bool value);
  // Interactable, and its object active and this component enabled.
  bool IsInteractable() const;
  bool IsPressed() const { return !pressedBy_.empty(); }
  // Makes this the event system's current selection.
  void Select();

  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void BeforeChildrenLayout() override;
  void Inspect(Inspector& in) override;

 protected:
  Graphic* ResolvedTargetGraphic() const;
  Color CurrentTint() const;

 private:
  bool interactable_ = true;
  std::vector<int> pressedBy_;  // pointer ids holding this control down
  mutable Ref<Graphic> ownGraphic_;  // the graphic on this object, once found
};

}  // namespace fh
