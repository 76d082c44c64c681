#pragma once
// Showing and hiding the menu's panels and parts. A missing reference (reported once when the
// menu wakes) makes each of these do nothing.
#include "platform/core/Core.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

namespace fh::menu {

// A panel is shown by its canvas (drawing) and its graphic raycaster (touches) together.
inline void SetPanelShown(Canvas* panel, bool shown) {
  if (!panel) return;
  panel->set_enabled(shown);
  if (GraphicRaycaster* raycaster = panel->raycaster()) raycaster->set_enabled(shown);
}
inline void ShowPanel(Canvas* panel) { SetPanelShown(panel, true); }
inline void HidePanel(Canvas* panel) { SetPanelShown(panel, false); }
inline bool IsPanelShown(const Canvas* panel) {
  const GraphicRaycaster* raycaster = panel ? panel->raycaster() : nullptr;
  return panel && panel->enabled() && raycaster && raycaster->enabled();
}

inline void SetEnabled(Component* behaviour, bool enabled) {
  if (behaviour) behaviour->set_enabled(enabled);
}

inline void SetActive(SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace fh::menu
