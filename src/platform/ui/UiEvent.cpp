/*
 * Wraps a named operation of a component as a plain callable; OperationCheck sees the name at
 * binding, and each call looks at whether the component still exists.
 */
#include "platform/ui/UiEvent.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/OperationCheck.h"
#include "platform/core/SceneObject.h"

namespace fh {

std::function<void()> MakeOperationCall(Component* target, std::string operation, const OperationArgs* args) {
  OperationCheck::Expect(target, operation, "a UI control");
  Ref<Component> ref(target);
  // Copied because the caller's arguments may be gone by call time; copies of the handler share
  // this one array.
  auto fixed = std::make_shared<OperationArgs>(args ? *args : OperationArgs::array());
  return [ref, operation = std::move(operation), fixed] {
    Component* b = ref.get();
    if (!b) return;
    if (!b->CallOperation(operation, *fixed))
      Log::Error("UI: '" + (b->sceneObject() ? b->sceneObject()->name : std::string("?")) + "' has no operation '" +
                      operation + "'");
  };
}

}  // namespace fh
