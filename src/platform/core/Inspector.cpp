/*
 * Turns automation paths into scene objects and back, keeps the registries of class-wide fields
 * and instance holders, and runs single field reads, writes and listings. A field request splits
 * its dotted name, builds an Inspector in the matching mode and hands it to the component or the
 * registered function. The outcome is then read from the inspector's found and error state.
 */
#include "platform/core/Inspector.h"

#include <climits>

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace fh {
namespace {

// A function-local static is built on first use, so classes may register during static
// initialisation in whatever order. The transparent std::less<> lets a string_view be looked up
// without building a string.
std::map<std::string, Inspection::StaticFields, std::less<>>& Statics() {
  static std::map<std::string, Inspection::StaticFields, std::less<>> statics;
  return statics;
}
std::map<std::string, std::function<SceneObject*()>, std::less<>>& Instances() {
  static std::map<std::string, std::function<SceneObject*()>, std::less<>> instances;
  return instances;
}

// The error pointer is optional; with null the message is dropped and the caller still returns its
// failure.
bool SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

SceneObject* FindRoot(const Json& first, std::string* error) {
  if (first.is_object()) {
    if (!first.contains("instance") || !first["instance"].is_string()) {
      SetError(error, "a path root object must be {\"instance\": \"ClassName\"}");
      return nullptr;
    }
    const std::string cls = first["instance"].get<std::string>();
    SceneObject* go = Inspection::Instance(cls);
    if (!go) SetError(error, "no live instance of " + cls);
    return go;
  }
  if (!first.is_string()) {
    SetError(error, "a path starts with a root object's name");
    return nullptr;
  }
  const std::string name = first.get<std::string>();
  // The first root with the name wins. Active state is not checked, so inactive roots resolve here
  // although GameObject::Find passes them over.
  for (SceneObject* root : Engine::Get().RootObjects())
    if (root->name == name) return root;
  SetError(error, "no root object named '" + name + "'");
  return nullptr;
}

}  // namespace

void Inspection::RegisterStatic(std::string name, StaticFields fields) { Statics()[std::move(name)] = std::move(fields); }
// The pointer stays valid while other names are registered, since std::map does not move its
// entries. Registering the same name again replaces the fields behind it.
const Inspection::StaticFields* Inspection::Static(std::string_view name) {
  auto it = Statics().find(name);
  return it == Statics().end() ? nullptr : &it->second;
}
std::vector<std::string> Inspection::StaticNames() {
  std::vector<std::string> names;
  for (const auto& [name, fields] : Statics()) names.push_back(name);
  return names;
}
void Inspection::RegisterInstance(std::string className, std::function<SceneObject*()> holder) {
  Instances()[std::move(className)] = std::move(holder);
}
// The holder is called on each lookup, so the answer follows the current instance. An unregistered
// class and a holder returning null look the same to the caller.
SceneObject* Inspection::Instance(std::string_view className) {
  auto it = Instances().find(className);
  return it == Instances().end() ? nullptr : it->second();
}

SceneObject* ResolveObjectPath(const Json& path, std::string* error) {
  if (!path.is_array() || path.empty()) {
    SetError(error, "a path is a non-empty array");
    return nullptr;
  }
  SceneObject* current = FindRoot(path[0], error);
  // If the root was not found, current is null and the loop is skipped, leaving the error that
  // FindRoot set.
  for (size_t i = 1; current && i < path.size(); ++i) {
    const Json& step = path[i];
    Transform* t = current->transform();
    Transform* next = nullptr;
    if (step.is_number_integer()) {
      // An unsigned number too large for long long becomes -1, which the range check below rejects
      // instead of letting it wrap.
      const long long index = step.is_number_unsigned() && step.get<unsigned long long>() > LLONG_MAX ? -1 : step.get<long long>();
      if (index >= 0 && index < t->childCount()) next = t->children()[static_cast<size_t>(index)];
    } else if (step.is_string()) {
      next = t->Find(step.get<std::string>());
    } else if (step.is_object() && step.contains("find") && step["find"].is_string()) {
      next = t->FindDescendant(step["find"].get<std::string>());
    }
    // A step of an unsupported kind leaves next null as well, so it is reported like a missing
    // child.
    if (!next) {
      SetError(error, "'" + current->name + "' has no child " + step.dump());
      return nullptr;
    }
    current = next->sceneObject();
  }
  return current;
}

// A null object gives JSON null, not an empty array. Segments "Car", "1" become ["Car", 1], which
// ResolveObjectPath reads as a child index; the first segment stays a string because a root is
// found by name.
Json PathOf(const SceneObject* object) {
  Json path = Json::array();
  if (!object) return nullptr;
  for (const std::string& segment : object->PathSegments()) {
    const bool numeric = !segment.empty() && segment.find_first_not_of("0123456789") == std::string::npos;
    if (numeric && path.size() > 0) path.push_back(std::stoi(segment));
    else path.push_back(segment);
  }
  return path;
}

// The result has at least one part: an empty string gives one empty part, and "a." gives "a" and
// an empty part, because the loop still runs when start equals the size. "objects.1" gives
// "objects" and "1".
std::vector<std::string> Inspector::SplitPath(std::string_view dotted) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= dotted.size()) {
    const size_t dot = dotted.find('.', start);
    parts.emplace_back(dotted.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

Json Codec<glm::quat>::Encode(const glm::quat& q) { return Codec<glm::vec3>::Encode(QuatToEuler(q)); }
// The quaternion is written only after all three angles have decoded, so a failure leaves it
// unchanged.
bool Codec<glm::quat>::Decode(const Json& j, glm::quat& q) {
  glm::vec3 euler;
  if (!Codec<glm::vec3>::Decode(j, euler)) return false;
  q = EulerToQuat(euler);
  return true;
}

namespace {

template <class Visit>
FieldResult RunGet(std::string_view field, Visit visit) {
  FieldResult result;
  Inspector in = Inspector::Getter(Inspector::SplitPath(field), result.value);
  visit(in);
  // Both tests are needed: a bad list index, for example, counts as found but carries an error.
  result.ok = in.found() && in.error().empty();
  result.error = !in.found() ? "no field '" + std::string(field) + "'" : in.error();
  if (result.ok) result.error.clear();
  return result;
}

// Works like RunGet, but the inspector reads from value and result.value stays null.
template <class Visit>
FieldResult RunSet(std::string_view field, const Json& value, Visit visit) {
  FieldResult result;
  Inspector in = Inspector::Setter(Inspector::SplitPath(field), value);
  visit(in);
  result.ok = in.found() && in.error().empty();
  result.error = !in.found() ? "no field '" + std::string(field) + "'" : in.error();
  if (result.ok) result.error.clear();
  return result;
}

// "enabled" is offered before the component's own fields, and the first match wins, so it takes
// precedence in a read or write. Writing goes through set_enabled rather than straight to a
// member.
void InspectComponent(Component& c, Inspector& in) {
  if (auto* b = WithMoments(&c)) {
    in.Property("enabled", [b] { return b->enabled(); }, [b](bool v) { b->set_enabled(v); });
  }
  c.Inspect(in);
}

}  // namespace

FieldResult GetField(Component& component, std::string_view field) {
  return RunGet(field, [&](Inspector& in) { InspectComponent(component, in); });
}

FieldResult SetField(Component& component, std::string_view field, const Json& value) {
  return RunSet(field, value, [&](Inspector& in) { InspectComponent(component, in); });
}

FieldResult GetStaticField(std::string_view className, std::string_view field) {
  const auto* fields = Inspection::Static(className);
  // Reporting the unknown class here keeps it apart from an unknown field in a known class.
  if (!fields) return {false, nullptr, "no class-wide fields for '" + std::string(className) + "'"};
  return RunGet(field, [&](Inspector& in) { (*fields)(in); });
}

FieldResult SetStaticField(std::string_view className, std::string_view field, const Json& value) {
  const auto* fields = Inspection::Static(className);
  if (!fields) return {false, nullptr, "no class-wide fields for '" + std::string(className) + "'"};
  return RunSet(field, value, [&](Inspector& in) { (*fields)(in); });
}

Json ListFields(Component& component) {
  Json out = Json::object();
  // The lister keeps a pointer to out and fills it during the call, so out has to be declared
  // first and outlive it.
  Inspector in = Inspector::Lister(out);
  InspectComponent(component, in);
  return out;
}

}  // namespace fh
