#pragma once
// Finding the scene parts the level start looks up by child index and child name. A missing
// part is bad content: one log line naming the parent and what was looked for, then null, so
// the caller skips its step.
#include <string_view>

#include "platform/core/Core.h"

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

template <class T>
void SetEnabled(const SceneObject* object, bool enabled) {
  if (!object) return;
  if (T* component = object->GetComponent<T>()) component->set_enabled(enabled);
}

// A panel is shown and hidden by its canvas and its graphic raycaster together.
void SetPanel(const SceneObject* panel, bool shown);

}  // namespace fh::level
