#include "level/SceneLookup.h"

#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

namespace fh::level {

GameObject* ChildAt(const GameObject* parent, int index) {
  if (!parent) return nullptr;  // its own lookup has logged already
  Transform* child = parent->transform()->GetChild(index);  // logs when out of range
  return child ? child->gameObject() : nullptr;
}

GameObject* NamedChild(const GameObject* parent, std::string_view path) {
  GameObject* found = OptionalChild(parent, path);
  if (!found && parent) {
    Debug::LogError("'" + parent->name + "' has no child \"" +
                    std::string(path) + "\"");
  }
  return found;
}

GameObject* OptionalChild(const GameObject* parent, std::string_view path) {
  if (!parent) return nullptr;
  Transform* found = parent->transform()->Find(path);
  return found ? found->gameObject() : nullptr;
}

void SetPanel(const GameObject* panel, bool shown) {
  SetEnabled<Canvas>(panel, shown);
  SetEnabled<GraphicRaycaster>(panel, shown);
}

}  // namespace fh::level
