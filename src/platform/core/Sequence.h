#pragma once
// Timed sequences: C++20 coroutines owned by a Component and resumed by the frame loop.
//
//   Sequence GameManager::Refill() {
//     co_await Wait(0.5f);          // game time: stands still while timeScale is 0
//     co_await WaitRealtime(1.0f);  // real time
//     co_await NextFrame();
//     co_await EndOfFrame();
//     co_await WaitUntil(&IsReady); // any bool() callable, checked once a frame
//     co_await OtherSequence();     // runs it to its end
//   }
//   StartSequence(Refill());
//
// A routine resumes at most once a frame, never in the frame it suspended (except EndOfFrame).
// Sequences interleave only at their waits.
//
// g++ 12 destroys some temporaries built inside a co_await expression twice. Waits here are
// trivially destructible and WaitUntil moves its callable out at once; still, never build a
// capturing lambda holding a std::string (or similar) inside the co_await itself: build it
// first (`auto ready = [name]{...}; co_await WaitUntil(ready);`).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace fh {

class Component;

// What a suspended routine waits for.
struct WaitState {
  enum class Kind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, Child };
  Kind kind = Kind::None;
  double until = 0;               // GameTime / RealTime deadline
  int64_t frame = 0;              // frame in which it suspended
  std::function<bool()> predicate;
  std::shared_ptr<bool> childDone;
};

class Sequence {
 public:
  struct promise_type {
    WaitState wait;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    Component* owner = nullptr;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      *done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Hands the frame to the caller (the scheduler); this object no longer owns it.
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await on a Sequence runs it as a child of the awaiting routine's owner.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  Handle handle_;
};

struct WaitAwaiter {
  WaitState::Kind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct UntilAwaiter {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double gameSeconds) { return {WaitState::Kind::GameTime, gameSeconds}; }
inline WaitAwaiter WaitRealtime(double realSeconds) { return {WaitState::Kind::RealTime, realSeconds}; }
inline WaitAwaiter NextFrame() { return {WaitState::Kind::NextFrame, 0}; }
inline WaitAwaiter EndOfFrame() { return {WaitState::Kind::EndOfFrame, 0}; }
template <class Pred>
UntilAwaiter WaitUntil(Pred&& predicate) {
  return UntilAwaiter{std::function<bool()>(std::forward<Pred>(predicate))};
}

}  // namespace fh
