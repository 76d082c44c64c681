/*
 * Null-tolerant lookups and panel switches that callers can nest without checking each step. The
 * lookups return null for an absent part, and the switches ignore null, so a failed search turns
 * the later steps into no-ops.
 */
#include "level/SceneLookup.h"

#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

namespace fh::level {

SceneObject* ChildAt(const SceneObject* parent, int index) {
  if (!parent) return nullptr;  // its own lookup has logged already
  Transform* child = parent->transform()->GetChild(index);  // logs when out of range
  return child ? child->sceneObject() : nullptr;
}

SceneObject* NamedChild(const SceneObject* parent, std::string_view path) {
  SceneObject* found = OptionalChild(parent, path);
  // Logs only when the parent exists; a null parent means an earlier lookup in the chain failed.
  if (!found && parent) {
    Log::Error("'" + parent->name + "' has no child \"" +
                    std::string(path) + "\"");
  }
  return found;
}

SceneObject* OptionalChild(const SceneObject* parent, std::string_view path) {
  if (!parent) return nullptr;
  Transform* found = parent->transform()->Find(path);
  return found ? found->sceneObject() : nullptr;
}

void SetPanel(const SceneObject* panel, bool shown) {
  // Each component is looked up separately, so an object with only a canvas still has its drawing
  // switched.
  SetEnabled<Canvas>(panel, shown);
  SetEnabled<GraphicRaycaster>(panel, shown);
}

void SetPanel(Canvas* panel, bool shown) {
  if (!panel) return;
  panel->set_enabled(shown);
  SetEnabled(panel->raycaster(), shown);
}

bool IsPanelShown(const Canvas* panel) {
  // A canvas without a raycaster counts as not shown, even while it is drawing.
  const GraphicRaycaster* raycaster = panel ? panel->raycaster() : nullptr;
  return panel && panel->enabled() && raycaster && raycaster->enabled();
}

}  // namespace fh::level
