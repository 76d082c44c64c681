#include "platform/ui/UiEvent.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace fh {

std::function<void()> MakeOperationCall(Behaviour* target, std::string operation, const OperationArgs* args) {
  Ref<Behaviour> ref(target);
  auto fixed = std::make_shared<OperationArgs>(args ? *args : OperationArgs::array());
  return [ref, operation = std::move(operation), fixed] {
    Behaviour* b = ref.get();
    if (!b) return;
    if (!b->CallOperation(operation, *fixed))
      Debug::LogError("UI: '" + (b->gameObject() ? b->gameObject()->name : std::string("?")) + "' has no operation '" +
                      operation + "'");
  };
}

}  // namespace fh
