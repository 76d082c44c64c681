#pragma once
// A push button: a click (down and up on it with the same pointer) calls every handler of
// onClick while the button is interactable. onClick.Fire() calls them from code, whatever
// the button's state, as scripts do to press a button.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace fh {

using ButtonClickedEvent = UiEvent<>;

class Button : public Selectable, public IPointerClickHandler {
  FH_COMPONENT(Button)

 public:
  ButtonClickedEvent onClick;

  void OnPointerClick(const PointerEventData& e) override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
