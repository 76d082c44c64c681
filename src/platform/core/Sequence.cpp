/*
 * Records in a coroutine's promise what it waits for, so the frame loop can decide when to resume
 * it. Each awaiter fills the WaitState as the routine suspends; a child sequence is started at
 * once and shares a done flag with its parent.
 */
#include "platform/core/Sequence.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace fh {

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("sequence ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("sequence ended by an unknown exception");
  }
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
  if (!child) return false;
  Handle started = child;
  child = nullptr;
  // Holding the flag separately keeps it readable after StartRoutine, even if the child has
  // finished and its frame is gone.
  std::shared_ptr<bool> done = started.promise().done;
  Engine::Get().StartRoutine(parent.promise().owner, started);
  // Returning false resumes the parent immediately, so a child that never waits costs no frame.
  if (*done) return false;
  parent.promise().wait = WaitState{};
  parent.promise().wait.kind = WaitState::Kind::Child;
  parent.promise().wait.frame = Time::frameCount;
  parent.promise().wait.childDone = std::move(done);
  return true;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) const {
  WaitState& w = h.promise().wait;
  // Clears any predicate or child flag left from the previous wait.
  w = WaitState{};
  w.kind = kind;
  w.frame = Time::frameCount;
  if (kind == WaitState::Kind::GameTime) w.until = Time::time + seconds;
  if (kind == WaitState::Kind::RealTime) w.until = Time::realTimeSinceStart + seconds;
}

void UntilAwaiter::await_suspend(Sequence::Handle h) {
  WaitState& w = h.promise().wait;
  w = WaitState{};
  w.kind = WaitState::Kind::Until;
  w.frame = Time::frameCount;
  w.predicate = std::move(predicate);
}

}  // namespace fh
