#include "app/Automation.h"

#include <cmath>

#include "platform/core/Core.h"
#include "platform/core/Inspector.h"
#include "platform/sdk/Analytics.h"
#include "platform/store/Prefs.h"

namespace fh {
namespace {

Json TimeJson() {
  return {{"time", Time::time},
          {"unscaledTime", Time::unscaledTime},
          {"frame", Time::frameCount},
          {"timeScale", Time::timeScale}};
}

SceneObject* RequireObject(const Json& command) {
  std::string error;
  SceneObject* go = ResolveObjectPath(Require(command, "path"), &error);
  if (!go) throw AutomationError{error};
  return go;
}

Component& RequireComponent(const Json& command) {
  SceneObject* go = RequireObject(command);
  const std::string type = RequireString(command, "component");
  Component* c = go->GetComponentByTypeName(type);
  if (!c) throw AutomationError{"'" + go->name + "' has no component " + type};
  return *c;
}

Json StoreValueJson(const std::optional<StoreValue>& v) {
  if (!v) return {{"type", nullptr}, {"value", nullptr}};
  if (auto* i = std::get_if<int>(&*v)) return {{"type", "int"}, {"value", *i}};
  if (auto* f = std::get_if<float>(&*v)) return {{"type", "float"}, {"value", *f}};
  return {{"type", "string"}, {"value", std::get<std::string>(*v)}};
}

Json Vec(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }

}  // namespace

const Json& Require(const Json& command, const char* field) {
  if (!command.contains(field)) throw AutomationError{std::string("missing field '") + field + "'"};
  return command[field];
}

std::string RequireString(const Json& command, const char* field) {
  const Json& v = Require(command, field);
  if (!v.is_string()) throw AutomationError{std::string("field '") + field + "' must be a string"};
  return v.get<std::string>();
}

Automation::Automation(FrameRunner runFrames, SecondsRunner runSeconds)
    : runFrames_(std::move(runFrames)), runSeconds_(std::move(runSeconds)) {
  RegisterCore();
}

void Automation::Register(std::string op, Handler handler) { handlers_[std::move(op)] = std::move(handler); }

std::string Automation::HandleLine(std::string_view line) {
  Json command;
  try {
    command = Json::parse(line);
  } catch (const Json::parse_error& e) {
    return Json{{"ok", false}, {"error", std::string("malformed JSON: ") + e.what()}}.dump();
  }
  return Handle(command).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Automation::Handle(const Json& command) {
  try {
    if (!command.is_object()) throw AutomationError{"a command is a JSON object"};
    const std::string op = RequireString(command, "op");
    auto it = handlers_.find(op);
    if (it == handlers_.end()) throw AutomationError{"unknown op '" + op + "'"};
    Json answer = it->second(command);
    if (!answer.is_object()) answer = Json::object();
    answer["ok"] = true;
    return answer;
  } catch (const AutomationError& e) {
    return {{"ok", false}, {"error", e.message}};
  } catch (const Json::exception& e) {
    return {{"ok", false}, {"error", std::string("bad command: ") + e.what()}};
  }
}

void Automation::RegisterCore() {
  Register("advance", [this](const Json& c) {
    const Json& s = Require(c, "seconds");
    if (!s.is_number() || s.get<double>() < 0 || !std::isfinite(s.get<double>()))
      throw AutomationError{"'seconds' must be a non-negative number"};
    runSeconds_(s.get<double>());
    return TimeJson();
  });
  Register("frames", [this](const Json& c) {
    const Json& n = Require(c, "count");
    if (!n.is_number_integer() || n.get<int>() < 0) throw AutomationError{"'count' must be a whole number >= 0"};
    runFrames_(n.get<int>());
    return TimeJson();
  });
  Register("time", [](const Json&) { return TimeJson(); });
  Register("scene", [](const Json&) {
    const SceneInfo s = SceneManager::GetActiveScene();
    return Json{{"index", s.buildIndex}, {"name", s.name}};
  });
  Register("scene.load", [](const Json& c) {
    int index = -1;
    if (c.contains("index") && c["index"].is_number_integer()) index = c["index"].get<int>();
    else if (c.contains("name") && c["name"].is_string()) index = SceneManager::BuildIndexOf(c["name"].get<std::string>());
    else throw AutomationError{"scene.load needs 'index' or 'name'"};
    if (index < 0 || index >= SceneManager::sceneCountInBuildSettings()) throw AutomationError{"no such scene"};
    SceneManager::LoadScene(index);
    return Json{{"index", index}};
  });
  Register("roots", [](const Json&) {
    Json names = Json::array();
    for (SceneObject* root : Engine::Get().RootObjects()) names.push_back(root->name);
    return Json{{"roots", names}};
  });
  Register("store.get", [](const Json& c) { return StoreValueJson(Prefs::Get(RequireString(c, "key"))); });
  Register("store.set", [](const Json& c) {
    const std::string key = RequireString(c, "key");
    const std::string type = RequireString(c, "type");
    const Json& v = Require(c, "value");
    if (type == "int" && v.is_number_integer()) Prefs::SetInt(key, v.get<int>());
    else if (type == "float" && v.is_number()) Prefs::SetFloat(key, v.get<float>());
    else if (type == "string" && v.is_string()) Prefs::SetString(key, v.get<std::string>());
    else throw AutomationError{"'type' must be int, float or string, matching 'value'"};
    return Json::object();
  });
  Register("store.save", [](const Json&) {
    Prefs::Save();
    return Json::object();
  });
  Register("object", [](const Json& c) {
    std::string error;
    SceneObject* go = ResolveObjectPath(Require(c, "path"), &error);
    if (!go) return Json{{"exists", false}, {"reason", error}};
    Json children = Json::array();
    for (Transform* t : go->transform()->children()) children.push_back(t->sceneObject()->name);
    Json components = Json::array();
    for (const auto& comp : go->components()) components.push_back(std::string(comp->TypeName()));
    return Json{{"exists", true},
                {"active", go->activeSelf()},
                {"activeInHierarchy", go->activeInHierarchy()},
                {"name", go->name},
                {"tag", go->tag},
                {"layer", go->layer},
                {"children", children},
                {"components", components},
                {"position", Vec(go->transform()->position())},
                {"rotation", Vec(go->transform()->angles())}};
  });
  Register("get", [](const Json& c) {
    const std::string field = c.contains("field") ? RequireString(c, "field") : "";
    FieldResult r;
    if (c.contains("static")) {
      const std::string cls = RequireString(c, "static");
      r = GetStaticField(cls, field);
    } else {
      Component& comp = RequireComponent(c);
      if (field.empty()) return Json{{"value", ListFields(comp)}};
      r = GetField(comp, field);
    }
    if (!r.ok) throw AutomationError{r.error};
    return Json{{"value", r.value}};
  });
  Register("set", [](const Json& c) {
    const std::string field = RequireString(c, "field");
    const Json& value = Require(c, "value");
    FieldResult r = c.contains("static") ? SetStaticField(RequireString(c, "static"), field, value)
                                         : SetField(RequireComponent(c), field, value);
    if (!r.ok) throw AutomationError{r.error};
    return Json::object();
  });
  Register("call", [](const Json& c) {
    Component& comp = RequireComponent(c);
    auto* b = WithMoments(&comp);
    const std::string op = RequireString(c, "operation");
    const Json args = c.contains("args") ? c["args"] : Json::array();
    if (!args.is_array()) throw AutomationError{"'args' must be an array"};
    if (!b || !b->CallOperation(op, args))
      throw AutomationError{std::string(comp.TypeName()) + " has no operation '" + op + "'"};
    return Json::object();
  });
  Register("log", [](const Json&) { return Json{{"lines", Log::TakeLines()}}; });
  Register("analytics", [](const Json&) { return Json{{"events", Analytics::TakeEvents()}}; });
  Register("quit", [this](const Json&) {
    quit_ = true;
    return Json::object();
  });
}

}  // namespace fh
