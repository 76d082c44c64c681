/*
 * Turns pointer clicks into onClick calls and adds the handler count to Selectable's inspector
 * entries.
 */
#include "platform/ui/Button.h"

#include "platform/core/Inspector.h"

namespace fh {

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Fire();
}

void Button::Inspect(Inspector& in) {
  Selectable::Inspect(in);
  in.ReadOnly("onClickCount", onClick.GetListenerCount());
}

}  // namespace fh
