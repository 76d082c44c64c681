#pragma once
// Components that arrive with later work (today only the fortune wheel), reached by their type
// names and field names through the inspection interface. Until such a class exists every
// lookup finds nothing and the caller skips its step, as the game does when a scene part is
// missing. Components that exist are always reached by their C++ types instead.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fh {
class Component;
class SceneObject;
}  // namespace fh

namespace fh::late {

using Json = nlohmann::json;

// The behaviour of that type on the object, or null (also for a null object).
Component* Find(const SceneObject* object, std::string_view typeName);
// Enables or disables it; false when there is none.
bool SetEnabled(const SceneObject* object, std::string_view typeName, bool enabled);
// The object a class registered as its static instance, and that class's component on it.
SceneObject* InstanceObject(std::string_view className);
Component* Instance(std::string_view className);

// A field by its dotted name; nullopt (and nothing written) when the component or field is missing.
std::optional<Json> Get(Component* component, std::string_view field);
bool Set(Component* component, std::string_view field, const Json& value);
// A reference field, resolved to the object it names.
SceneObject* GetObject(Component* component, std::string_view field);

}  // namespace fh::late
