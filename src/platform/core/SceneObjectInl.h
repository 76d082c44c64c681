/*
 * Finds components by type, either through the Transform tree from one object or across the
 * engine's flat object list. The tree searches build on GetComponent and GetComponents at each
 * object, then recurse into children or climb through parents; FindFirst and FindAll follow list
 * order instead.
 */
#pragma once
// Template bodies of SceneObject that need Transform and the engine's object list.
#include "platform/core/Engine.h"

namespace fh {

template <class T>
T* Component::GetComponent() const {
  return sceneObject_ ? sceneObject_->template GetComponent<T>() : nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object makes its descendants inactive too, so leaving here skips the subtree
  // without losing an active match.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_->children())
    if (T* found = child->sceneObject()->template GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* own : GetComponents<T>()) out.push_back(own);
  // Each child's subtree is finished before the next sibling: with children A (holding A1) and B,
  // the order is self, A, A1, B.
  for (Transform* child : transform_->children())
    for (T* found : child->sceneObject()->template GetComponentsInChildren<T>(includeInactive))
      out.push_back(found);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  // Starts at this object itself and ignores active state on the way up.
  for (Transform* t = transform_; t; t = t->parent())
    if (T* found = t->sceneObject()->template GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
T* FindFirst(bool includeInactive) {
  for (SceneObject* go : Engine::Get().Objects()) {
    if (!go || go->destroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
    if (T* found = go->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindAll(bool includeInactive) {
  std::vector<T*> out;
  for (SceneObject* go : Engine::Get().Objects()) {
    // Objects queued for destruction are skipped even when inactive ones are wanted.
    if (!go || go->destroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
    for (T* found : go->GetComponents<T>()) out.push_back(found);
  }
  return out;
}

}  // namespace fh
