#include "level/LateBound.h"

#include "platform/core/Core.h"
#include "platform/core/Inspector.h"

namespace fh::late {

Component* Find(const SceneObject* object, std::string_view typeName) {
  if (!object) return nullptr;
  return WithMoments(object->GetComponentByTypeName(typeName));
}

bool SetEnabled(const SceneObject* object, std::string_view typeName, bool enabled) {
  Component* behaviour = Find(object, typeName);
  if (!behaviour) return false;
  behaviour->set_enabled(enabled);
  return true;
}

SceneObject* InstanceObject(std::string_view className) { return Inspection::Instance(className); }

Component* Instance(std::string_view className) { return Find(InstanceObject(className), className); }

std::optional<Json> Get(Component* component, std::string_view field) {
  if (!component) return std::nullopt;
  FieldResult result = GetField(*component, field);
  if (!result.ok) return std::nullopt;
  return std::move(result.value);
}

bool Set(Component* component, std::string_view field, const Json& value) {
  return component && SetField(*component, field, value).ok;
}

SceneObject* GetObject(Component* component, std::string_view field) {
  const std::optional<Json> path = Get(component, field);
  if (!path || path->is_null()) return nullptr;
  return ResolveObjectPath(*path);
}

}  // namespace fh::late
