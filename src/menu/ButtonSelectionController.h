#pragma once
// Focus of a level list: when the list starts it selects the button of the level to play
// next, puts the highlight on it and pulls the scroll view towards it for 1.5 s, then switches
// itself off so the player can scroll freely. The focused index comes from the store:
// "Focus" in Mountain mode, else "NewFocus" capped at 9; an index past the list's last button
// means the last button, so every list keeps its focus within its own buttons.
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace fh {

class ButtonSelectionController : public Component {
  FH_COMPONENT(ButtonSelectionController)

 public:
  static constexpr int kMaxNewFocus = 9;
  static constexpr float kFocusSeconds = 1.5f;

  std::vector<Ref<Button>> m_buttons;  // in level order
  Ref<ScrollRect> m_scrollRect;
  Ref<SceneObject> selectedImg;  // the highlight
  float m_lerpTime = 0.25f;     // seconds: each frame closes dt / m_lerpTime of the distance
  int m_index = 0;
  float m_horizontalPosition = 0;  // scroll targets, 0..1
  float m_verticalPosition = 0;

  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

  // The button the stored keys ask for, within 0 .. number of buttons - 1.
  int FocusIndex() const;

 private:
  Sequence SwitchOffAfterFocus();
  void SelectFocused();
  void UpdateTargets();
  void ScrollStep();
};

}  // namespace fh
