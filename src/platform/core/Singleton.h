#pragma once
// A class-wide "the current one" pointer (a scene's controller, a panel) that a component sets
// to itself when it is created or starts. The newest one takes the slot; one that goes away
// empties the slot only while it still holds it, so an older object's teardown never clears
// a newer one. The automation reaches the holder as {"instance": T::kTypeName}.
#include <string>

#include "platform/core/Inspector.h"

namespace fh {

// Once per class, from its constructor: lets the automation find the holder of `slot`.
template <class T>
void ExposeSingleton(T* const& slot) {
  T* const* held = &slot;
  Inspection::RegisterInstance(std::string(T::kTypeName), [held] { return *held ? (*held)->sceneObject() : nullptr; });
}

template <class T>
void TakeSingleton(T*& slot, T* self) {
  slot = self;
}

// True when `self` held the slot, which is empty now.
template <class T>
bool LeaveSingleton(T*& slot, const T* self) {
  if (slot != self) return false;
  slot = nullptr;
  return true;
}

}  // namespace fh
