#pragma once
// Casting a component to a class or interface, remembered per concrete class. dynamic_cast
// compares type names as strings, base class by base class, and GetComponent and the UI's
// per-frame walks ask it of every component they pass, which made it a large part of a frame.
// The answer is the same for every object of a concrete class, so it is kept in a small
// open-addressing table per target type (the game has far fewer component classes than slots;
// past a fill of 3/4 new classes are simply cast each time). Main thread only, like the objects.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace fh {

template <class T, class C>
T* ComponentCast(C* c) {
  struct Slot {
    const std::type_info* type = nullptr;
    bool isT = false;
  };
  constexpr size_t kSlots = 512;
  static std::array<Slot, kSlots> table;
  static size_t used = 0;
  if (!c) return nullptr;
  const std::type_info* type = &typeid(*c);
  size_t i = (reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 55;  // top 9 bits
  while (table[i].type && table[i].type != type) i = (i + 1) % kSlots;
  if (!table[i].type) {
    T* cast = dynamic_cast<T*>(c);
    if (used >= kSlots * 3 / 4) return cast;
    table[i] = {type, cast != nullptr};
    ++used;
    return cast;
  }
  if (!table[i].isT) return nullptr;
  if constexpr (std::is_base_of_v<C, T>) {
    return static_cast<T*>(c);
  } else {
    return dynamic_cast<T*>(c);  // an interface beside the component class: a cross-cast
  }
}

}  // namespace fh
