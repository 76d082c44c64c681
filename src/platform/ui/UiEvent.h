#pragma once
// A list of handlers that a control calls (a button's onClick, a slider's onValueChanged). It
// can also be invoked directly, as game code does to "press" a button from a script. Handlers
// are either functions or named operations of a behaviour; a named operation whose behaviour
// is gone is skipped.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace fh {

// Builds a handler that calls `operation` on `target` with fixed arguments (a JSON array; null
// means none). Defined in UiEvent.cpp so this header needs no JSON.
std::function<void()> MakeOperationCall(Component* target, std::string operation, const OperationArgs* args);

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  // Binds a named operation of a behaviour (what a scene binds to a control).
  int AddOperation(Component* target, std::string operation) {
    auto call = MakeOperationCall(target, std::move(operation), nullptr);
    return AddListener([call](Args...) { call(); });
  }
  int AddOperation(Component* target, std::string operation, const OperationArgs& args) {
    auto call = MakeOperationCall(target, std::move(operation), &args);
    return AddListener([call](Args...) { call(); });
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

  // Calls every handler in the order added. Handlers may change the list; this call still
  // runs the handlers that were there when it began.
  void Fire(Args... args) const {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace fh
