/*
 * Steers a scroll view and the button selection to one index, which is read from the store once at
 * start. The start handler does a first pass of selecting, aiming and scrolling, and the frame
 * handler repeats that pass until a timed sequence disables the component. The index has to be set
 * before the other steps, since they all read it.
 */
#include "menu/ButtonSelectionController.h"

#include <algorithm>

#include "menu/MainMenuManager.h"
#include "platform/core/Inspector.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiRect.h"
#include "progress/Keys.h"

namespace fh {

void ButtonSelectionController::OnStart() {
  m_index = FocusIndex();
  SelectFocused();
  UpdateTargets();
  // With no buttons the index is still 0, so it is checked against the size before use.
  Button* button =
      m_index < static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<size_t>(m_index)].get() : nullptr;
  if (button && selectedImg) selectedImg->transform()->set_position(button->transform()->position());
  ScrollStep();
  StartSequence(SwitchOffAfterFocus());
}

void ButtonSelectionController::OnFrame() {
  SelectFocused();
  UpdateTargets();
  ScrollStep();
}

int ButtonSelectionController::FocusIndex() const {
  int index = MainMenuManager::classic ? Prefs::GetInt(keys::Focus)
                                       : std::min(Prefs::GetInt(keys::NewFocus), kMaxNewFocus);
  const int last = static_cast<int>(m_buttons.size()) - 1;
  // Without this return an empty list would hand clamp an upper bound of -1, below its lower
  // bound.
  if (last < 0) return 0;
  return std::clamp(index, 0, last);
}

Sequence ButtonSelectionController::SwitchOffAfterFocus() {
  co_await Wait(kFocusSeconds);
  set_enabled(false);
}

void ButtonSelectionController::SelectFocused() {
  if (m_buttons.empty()) return;
  if (Button* button = m_buttons[static_cast<size_t>(m_index)].get())
    button->Select();
  else
    Log::Error(sceneObject()->name + ": ButtonSelectionController has no button " + std::to_string(m_index));
}

void ButtonSelectionController::UpdateTargets() {
  const int count = static_cast<int>(m_buttons.size());
  // The index becomes a fraction of the list: button 2 of 5 (counted from 0) gives 2 / 4 = 0.5. A
  // single button gives 0 and avoids dividing by zero.
  const float t = count > 1 ? static_cast<float>(m_index) / static_cast<float>(count - 1) : 0.0f;
  m_horizontalPosition = t;
  m_verticalPosition = t;
}

void ButtonSelectionController::ScrollStep() {
  ScrollRect* view = m_scrollRect.get();
  if (!view || !view->content || !view->content->laidOut()) return;  // nothing to measure before the first layout
  // With 0.25 s, a 0.05 s frame closes a fifth of the gap. A lerp time of zero or less jumps
  // straight to the target.
  const float f = m_lerpTime > 0 ? std::clamp(Time::frameTime / m_lerpTime, 0.0f, 1.0f) : 1.0f;
  const float h = view->horizontalNormalizedPosition();
  const float v = view->verticalNormalizedPosition();
  view->set_horizontalNormalizedPosition(h + (m_horizontalPosition - h) * f);
  view->set_verticalNormalizedPosition(v + (m_verticalPosition - v) * f);
}

void ButtonSelectionController::Inspect(Inspector& in) {
  in.Field("m_buttons", m_buttons);
  in.Field("m_scrollRect", m_scrollRect);
  in.Field("selectedImg", selectedImg);
  in.Field("m_lerpTime", m_lerpTime);
  in.Field("m_index", m_index);
  in.Field("m_horizontalPosition", m_horizontalPosition);
  in.Field("m_verticalPosition", m_verticalPosition);
}

}  // namespace fh
