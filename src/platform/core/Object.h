#pragma once
// Object: the base of everything a scene holds (scene objects and components), and Ref<T>, the
// weak handle the game uses for every reference between them. A Ref reads as null once its
// target has been destroyed, so "a missing object means the step is skipped" is a null test.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace fh {

class Object {
 public:
  Object() : handle_(std::make_shared<Object*>(this)) {}
  virtual ~Object() { *handle_ = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The shared cell every Ref to this object points at; cleared on destruction.
  const std::shared_ptr<Object*>& Handle() const { return handle_; }

 private:
  std::shared_ptr<Object*> handle_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) handle_ = static_cast<const Object*>(target)->Handle();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The target, or null when unset or destroyed.
  T* get() const {
    if (!handle_ || !*handle_) return nullptr;
    return static_cast<T*>(*handle_);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { handle_.reset(); }

 private:
  std::shared_ptr<Object*> handle_;
};

}  // namespace fh
