#include "platform/core/Component.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace fh {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Engine::Get().OnEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::StartSequence(Sequence sequence) {
  if (!sequence.valid()) return;
  Engine::Get().StartRoutine(this, sequence.Release());
}

void Behaviour::StopAllSequences() { Engine::Get().StopRoutines(this); }

int Behaviour::RunningSequenceCount() const { return Engine::Get().RoutineCount(this); }

void Behaviour::Bind(std::string_view name, Operation op) {
  if (!operations_) operations_ = std::make_unique<std::vector<std::pair<std::string, Operation>>>();
  for (auto& [existing, fn] : *operations_)
    if (existing == name) {
      fn = std::move(op);
      return;
    }
  operations_->emplace_back(std::string(name), std::move(op));
}

void Behaviour::Bind(std::string_view name, std::function<void()> op) {
  Bind(name, Operation([op = std::move(op)](const OperationArgs&) { op(); }));
}

bool Behaviour::CallOperation(std::string_view name, const OperationArgs& args) {
  if (!operations_) return false;
  for (auto& [existing, fn] : *operations_)
    if (existing == name) {
      Operation call = fn;  // the operation may rebind itself
      call(args);
      return true;
    }
  return false;
}

bool Behaviour::CallOperation(std::string_view name) {
  static const OperationArgs kNoArgs = OperationArgs::array();
  return CallOperation(name, kNoArgs);
}

bool Behaviour::HasOperation(std::string_view name) const {
  if (!operations_) return false;
  return std::any_of(operations_->begin(), operations_->end(),
                     [&](const auto& entry) { return entry.first == name; });
}

std::vector<std::string> Behaviour::OperationNames() const {
  std::vector<std::string> names;
  if (operations_)
    for (const auto& entry : *operations_) names.push_back(entry.first);
  return names;
}

void Behaviour::Invoke(std::string_view name, float delaySeconds) {
  Engine::Get().ScheduleInvoke(this, name, delaySeconds, -1);
}

void Behaviour::InvokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds) {
  Engine::Get().ScheduleInvoke(this, name, delaySeconds, std::max(0.0f, repeatSeconds));
}

void Behaviour::CancelInvoke(std::string_view name) { Engine::Get().CancelInvokes(this, name); }
void Behaviour::CancelInvoke() { Engine::Get().CancelInvokes(this, {}); }
bool Behaviour::IsInvoking(std::string_view name) const { return Engine::Get().IsInvoking(this, name); }

}  // namespace fh
