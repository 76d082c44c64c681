/*
 * Gathers claims that a target binds a named operation and tests them together later, so a target
 * may bind its names after it was wired. Both Expect overloads append to one pending list; Run
 * empties that list into Check, which skips destroyed targets and logs each name that is not
 * bound.
 */
#include "platform/core/OperationCheck.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace fh::OperationCheck {
namespace {

struct Expectation {
  Ref<Component> component;  // one of the two is set
  Ref<SceneObject> object;
  std::string operation;
  std::string wiredBy;
};

std::vector<Expectation>& Pending() {
  static std::vector<Expectation> pending;
  return pending;
}

// Needs a live target: when the component reads null, the object is dereferenced untested, so
// Check drops entries with neither first.
bool Bound(const Expectation& e) {
  if (e.component) return e.component->HasOperation(e.operation);
  for (const auto& c : e.object->components())
    if (c->HasOperation(e.operation)) return true;
  return false;
}

std::string TargetName(const Expectation& e) {
  if (e.component) {
    const SceneObject* owner = e.component->sceneObject();
    return std::string(e.component->TypeName()) + " on '" + (owner ? owner->name : std::string("?")) + "'";
  }
  return "'" + e.object->name + "'";
}

// One error per target and name, however often the build wired it.
void Check(std::vector<Expectation> expectations) {
  // Keyed by target address and name: ten buttons wired to one missing operation give one error,
  // naming the first wirer.
  std::set<std::pair<const void*, std::string>> reported;
  for (const Expectation& e : expectations) {
    if (!e.component && !e.object) continue;  // the target is gone: nothing will be called
    if (Bound(e)) continue;
    const void* target = e.component ? static_cast<const void*>(e.component.get()) : e.object.get();
    if (!reported.emplace(target, e.operation).second) continue;
    Log::Error(e.wiredBy + " calls '" + e.operation + "' on " + TargetName(e) + ", which binds no such operation");
  }
}

void Add(Expectation e) { Pending().push_back(std::move(e)); }

}  // namespace

void Expect(const Component* target, std::string_view operation, std::string_view wiredBy) {
  if (!target) return;
  // The Ref lets the target be destroyed before Run; the cast is needed because Ref holds a
  // non-const pointer.
  Add({Ref<Component>(const_cast<Component*>(target)), {}, std::string(operation), std::string(wiredBy)});
}

void Expect(const SceneObject* target, std::string_view operation, std::string_view wiredBy) {
  if (!target) return;
  Add({{}, Ref<SceneObject>(const_cast<SceneObject*>(target)), std::string(operation), std::string(wiredBy)});
}

void Run() {
  if (Pending().empty()) return;
  std::vector<Expectation> pending;
  // Emptying the list before checking means an Expect made meanwhile waits for the next Run.
  pending.swap(Pending());
  Check(std::move(pending));
}

}  // namespace fh::OperationCheck
