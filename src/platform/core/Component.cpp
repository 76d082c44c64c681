/*
 * Gives a component its switch, its table of named operations and its link to the engine.
 * Operations live in the component itself, while sequences and delayed calls are kept by Engine
 * and looked up by this component's pointer. A delayed call comes back through CallOperation with
 * the name it was scheduled under.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace fh {

Component::~Component() = default;

Transform* Component::transform() const { return sceneObject_ ? sceneObject_->transform() : nullptr; }

void Component::set_enabled(bool value) {
  // Setting the same value again must not reach the engine, so OnEnable and OnDisable follow real
  // changes only.
  if (enabled_ == value) return;
  enabled_ = value;
  Engine::Get().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && sceneObject() && sceneObject()->activeInHierarchy();
}

void Component::StartSequence(Sequence sequence) {
  if (!sequence.valid()) return;
  // Release hands the coroutine to the engine, which must destroy it even if the start is refused.
  Engine::Get().StartRoutine(this, sequence.Release());
}

void Component::StopAllSequences() { Engine::Get().StopRoutines(this); }

int Component::RunningSequenceCount() const { return Engine::Get().RoutineCount(this); }

void Component::Bind(std::string_view name, Operation op) {
  // The table is allocated on the first Bind, so components without operations carry just a null
  // pointer.
  if (!operations_) operations_ = std::make_unique<std::vector<std::pair<std::string, Operation>>>();
  for (auto& [existing, fn] : *operations_)
    if (existing == name) {
      // Rebinding replaces the entry in place, so names stay unique and the first match is the
      // only one.
      fn = std::move(op);
      return;
    }
  operations_->emplace_back(std::string(name), std::move(op));
}

void Component::Bind(std::string_view name, std::function<void()> op) {
  Bind(name, Operation([op = std::move(op)](const OperationArgs&) { op(); }));
}

bool Component::CallOperation(std::string_view name, const OperationArgs& args) {
  if (!operations_) return false;
  for (auto& [existing, fn] : *operations_)
    if (existing == name) {
      Operation call = fn;  // the operation may rebind itself
      call(args);
      return true;
    }
  return false;
}

bool Component::CallOperation(std::string_view name) {
  // An empty JSON array rather than null, so operations can treat their arguments as an array.
  static const OperationArgs kNoArgs = OperationArgs::array();
  return CallOperation(name, kNoArgs);
}

bool Component::HasOperation(std::string_view name) const {
  if (!operations_) return false;
  return std::any_of(operations_->begin(), operations_->end(),
                     [&](const auto& entry) { return entry.first == name; });
}

std::vector<std::string> Component::OperationNames() const {
  std::vector<std::string> names;
  if (operations_)
    for (const auto& entry : *operations_) names.push_back(entry.first);
  return names;
}

void Component::CallLater(std::string_view name, float delaySeconds) {
  Engine::Get().ScheduleCall(this, name, delaySeconds, -1);
}

void Component::CallRepeating(std::string_view name, float delaySeconds, float repeatSeconds) {
  // A negative repeat means "once" to the engine, so it is raised to 0 here and the call still
  // repeats.
  Engine::Get().ScheduleCall(this, name, delaySeconds, std::max(0.0f, repeatSeconds));
}

void Component::CancelCall(std::string_view name) { Engine::Get().CancelCalls(this, name); }
// The empty name matches every pending call of this component.
void Component::CancelCall() { Engine::Get().CancelCalls(this, {}); }
bool Component::IsCallPending(std::string_view name) const { return Engine::Get().IsCallPending(this, name); }

}  // namespace fh
