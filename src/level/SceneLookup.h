#pragma once
// Finding scene parts by child index and child name, and switching parts and panels on and
// off, for the level and the menus alike. A missing part is bad content: one log line naming
// the parent and what was looked for, then null, so the caller skips its step; the switches
// do nothing on null.
#include <string_view>

#include "platform/core/Core.h"

namespace fh {
class Canvas;
}

namespace fh::level {

// Child `index` of `parent`; null when it has no such child (logged) or the parent is null
// (not logged again: the parent's own lookup did), so lookups chain.
SceneObject* ChildAt(const SceneObject* parent, int index);
// The descendant at a '/' path of child names; null (logged) when absent. Chains like ChildAt.
SceneObject* NamedChild(const SceneObject* parent, std::string_view path);
// As NamedChild, for parts that only some levels have: absence is not logged.
SceneObject* OptionalChild(const SceneObject* parent, std::string_view path);

inline void SetActive(SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

inline void SetEnabled(Component* behaviour, bool enabled) {
  if (behaviour) behaviour->set_enabled(enabled);
}

// The object's component of type T, when it has one.
template <class T>
void SetEnabled(const SceneObject* object, bool enabled) {
  if (object) SetEnabled(object->GetComponent<T>(), enabled);
}

// A panel is shown and hidden by its canvas (drawing) and its graphic raycaster (touches)
// together.
void SetPanel(const SceneObject* panel, bool shown);
void SetPanel(Canvas* panel, bool shown);
inline void ShowPanel(Canvas* panel) { SetPanel(panel, true); }
inline void HidePanel(Canvas* panel) { SetPanel(panel, false); }
// Both the canvas and its raycaster enabled.
bool IsPanelShown(const Canvas* panel);

}  // namespace fh::level
