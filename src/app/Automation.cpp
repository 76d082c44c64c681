/*
 * Lets a script drive the program with one JSON command per line and one JSON answer for each.
 * ReadLine takes a bounded line from the stream, and HandleLine checks it with CheckLine, parses
 * it and passes it to Handle, which looks the op up in handlers_ and runs it. Handlers read their
 * fields through the Require functions, and a thrown AutomationError becomes an answer with ok
 * false, so a bad command does not end the session. RegisterCore supplies the built-in ops; other
 * code adds its own with Register.
 */
#include "app/Automation.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/core/Core.h"
#include "platform/core/Inspector.h"
#include "platform/sdk/Analytics.h"
#include "platform/store/Prefs.h"
#include "platform/system/WallClock.h"

namespace fh {
namespace {

// Shared by advance, frames and time, so a script gets the clock in the same form after each of
// them.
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

// Throws when the object or the component is not there, so a handler that gets past this call has
// a valid reference.
Component& RequireComponent(const Json& command) {
  SceneObject* go = RequireObject(command);
  const std::string type = RequireString(command, "component");
  Component* c = go->GetComponentByTypeName(type);
  if (!c) throw AutomationError{"'" + go->name + "' has no component " + type};
  return *c;
}

// A key that is not stored answers with null for both type and value, and is not an error. Int and
// float stay apart in the type, since JSON alone would not tell a script which one was stored.
Json StoreValueJson(const std::optional<StoreValue>& v) {
  if (!v) return {{"type", nullptr}, {"value", nullptr}};
  if (auto* i = std::get_if<int>(&*v)) return {{"type", "int"}, {"value", *i}};
  if (auto* f = std::get_if<float>(&*v)) return {{"type", "float"}, {"value", *f}};
  return {{"type", "string"}, {"value", std::get<std::string>(*v)}};
}

Json Vec(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }

// The value stays in memory and is written again later.
std::string NotSaved() {
  // An empty problem means that the store itself reported no trouble, which leaves the value as
  // the cause.
  const std::string& problem = Prefs::Current().problem();
  return "not saved: " + (problem.empty() ? std::string("the value was refused") : problem);
}

}  // namespace

// A field that is present but null passes this test; its type is the caller's to check. The
// returned reference points into the command and must not outlive it.
const Json& Require(const Json& command, const char* field) {
  if (!command.contains(field)) throw AutomationError{std::string("missing field '") + field + "'"};
  return command[field];
}

std::string RequireString(const Json& command, const char* field) {
  const Json& v = Require(command, field);
  if (!v.is_string()) throw AutomationError{std::string("field '") + field + "' must be a string"};
  return v.get<std::string>();
}

// Accepts whole numbers from min to max, both included. A number written as 5.0 is parsed as
// floating point and is refused as not whole.
long long RequireInt(const Json& command, const char* field, long long min, long long max) {
  const Json& v = Require(command, field);
  const std::string range = std::to_string(min) + ".." + std::to_string(max);
  bool inRange = false;
  long long value = 0;
  // The parser keeps non-negative numbers as unsigned, and is_number_integer is true for those
  // too, so this test must come first. Comparing before the cast stops 18446744073709551615 from
  // turning into -1. The cast of max needs max to be zero or more, as it is in the calls here.
  if (v.is_number_unsigned()) {
    const auto u = v.get<unsigned long long>();
    inRange = u <= static_cast<unsigned long long>(max);
    value = inRange ? static_cast<long long>(u) : 0;
    inRange = inRange && value >= min;
  } else if (v.is_number_integer()) {
    value = v.get<long long>();
    inRange = value >= min && value <= max;
  } else {
    throw AutomationError{std::string("field '") + field + "' must be a whole number " + range};
  }
  if (!inRange) throw AutomationError{std::string("field '") + field + "' is out of range " + range};
  return value;
}

double RequireNumber(const Json& command, const char* field, double min, double max) {
  const Json& v = Require(command, field);
  if (!v.is_number()) throw AutomationError{std::string("field '") + field + "' must be a number"};
  const double value = v.get<double>();
  // NaN compares false with both bounds and would slip through them, hence the separate test for
  // finite values.
  if (!std::isfinite(value) || value < min || value > max) {
    char range[64];
    // The short %g form keeps even the float limits brief, as in -3.40282e+38, so the range fits
    // the buffer.
    std::snprintf(range, sizeof range, "%g..%g", min, max);
    throw AutomationError{std::string("field '") + field + "' is out of range " + range};
  }
  return value;
}

namespace {

// Length of the UTF-8 sequence starting at s[i], 0 when it is not well formed (overlong forms,
// surrogates and code points above U+10FFFF included).
size_t Utf8Length(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned min = 0, cp = 0;
  // The lead byte gives the length, the first payload bits and the smallest code point that needs
  // this length. A continuation byte, 0x80 to 0xbf, cannot start a sequence and ends in the last
  // branch.
  if ((c & 0xe0) == 0xc0) n = 2, min = 0x80, cp = c & 0x1f;
  else if ((c & 0xf0) == 0xe0) n = 3, min = 0x800, cp = c & 0x0f;
  else if ((c & 0xf8) == 0xf0) n = 4, min = 0x10000, cp = c & 0x07;
  else return 0;
  // A sequence cut off by the end of the line is refused before its missing bytes are read.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) return 0;
    // Each continuation byte adds six bits: for C3 A9, cp starts at 3 and becomes 3 * 64 + 0x29 =
    // 0xE9, which is at least 0x80, so the length is 2.
    cp = (cp << 6) | (byte(i + k) & 0x3f);
  }
  // The comparison with min is what catches overlong forms: C0 80 decodes to 0, below the 0x80
  // that two bytes require.
  if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
  return n;
}

}  // namespace

// Returns why a line is refused, or an empty string when it may go to the parser. It bounds length
// and nesting before any parsing, but does not match brackets with each other; malformed JSON is
// left for the parser to report.
std::string CheckLine(std::string_view line) {
  if (line.size() > Automation::kMaxLineBytes)
    return "line longer than " + std::to_string(Automation::kMaxLineBytes) + " bytes";
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < line.size();) {
    const size_t n = Utf8Length(line, i);
    if (n == 0) return "invalid UTF-8 at byte " + std::to_string(i);
    const char c = line[i];
    if (inString) {
      // Together with the step of n = 1 below, this moves past the backslash and the byte after
      // it, so an escaped quote does not end the string.
      if (c == '\\') i += 1;  // the escaped character is checked as part of the string
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Only brackets outside strings count: {"a":"[["} has depth 1.
      if (++depth > Automation::kMaxDepth)
        return "nested deeper than " + std::to_string(Automation::kMaxDepth) + " levels";
    } else if (c == ']' || c == '}') {
      --depth;
    }
    i += n;
  }
  return {};
}

// Returns false only when the input ends with nothing read, so a last line without a newline still
// counts. An overlong line is read to its newline but kept only up to kMaxLineBytes; the next call
// then starts on a fresh line and memory stays bounded.
bool ReadLine(std::istream& in, std::string& line, bool* tooLong) {
  line.clear();
  *tooLong = false;
  std::streambuf* buffer = in.rdbuf();
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // Reading straight from the buffer does not touch the stream's state, so the end is marked
      // by hand.
      in.setstate(std::ios::eofbit);
      return !line.empty() || *tooLong;
    }
    if (c == '\n') return true;
    if (line.size() < Automation::kMaxLineBytes)
      line.push_back(static_cast<char>(c));
    else
      *tooLong = true;
  }
}

// The built-in handlers capture this, so the object must stay at its address while they can be
// called.
Automation::Automation(FrameRunner runFrames, SecondsRunner runSeconds)
    : runFrames_(std::move(runFrames)), runSeconds_(std::move(runSeconds)) {
  RegisterCore();
}

// Registering a name again replaces the earlier handler, built-in ops included.
void Automation::Register(std::string op, Handler handler) { handlers_[std::move(op)] = std::move(handler); }

// For a line that ReadLine reported as too long: what was kept is only its beginning and must not
// be run as a command.
std::string Automation::TooLongAnswer() {
  return Json{{"ok", false}, {"error", "refused: line longer than " + std::to_string(kMaxLineBytes) + " bytes"}}.dump();
}

// Every answer is dumped replacing bad bytes: an error message may quote the input.
std::string Automation::HandleLine(std::string_view line) {
  const auto refuse = [](const std::string& why) {
    return Json{{"ok", false}, {"error", why}}.dump(-1, ' ', false, Json::error_handler_t::replace);
  };
  // This must come before the parse, so that the parser meets only lines of bounded length and
  // depth.
  if (std::string why = CheckLine(line); !why.empty()) return refuse("refused: " + why);
  Json command;
  try {
    command = Json::parse(line);
  } catch (const Json::exception& e) {
    return refuse(std::string("malformed JSON: ") + e.what());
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
    // A handler's fields stay at the top level beside ok: {"index":3} goes out as
    // {"index":3,"ok":true}. A result that is not an object is replaced by an empty one, as fields
    // cannot be added to it.
    if (!answer.is_object()) answer = Json::object();
    answer["ok"] = true;
    return answer;
  } catch (const AutomationError& e) {
    return {{"ok", false}, {"error", e.message}};
  } catch (const Json::exception& e) {
    // Covers JSON errors raised inside a handler, such as reading a value as the wrong type.
    return {{"ok", false}, {"error", std::string("bad command: ") + e.what()}};
  }
}

void Automation::RegisterCore() {
  Register("advance", [this](const Json& c) {
    // The time is read after the run, so the answer shows where the clock ended up.
    runSeconds_(RequireNumber(c, "seconds", 0, kMaxAdvanceSeconds));
    return TimeJson();
  });
  Register("frames", [this](const Json& c) {
    runFrames_(static_cast<int>(RequireInt(c, "count", 0, kMaxFrames)));
    return TimeJson();
  });
  Register("time", [](const Json&) { return TimeJson(); });
  Register("scene", [](const Json&) {
    const SceneInfo s = SceneManager::GetActiveScene();
    return Json{{"index", s.buildIndex}, {"name", s.name}};
  });
  Register("scene.load", [](const Json& c) {
    int index = -1;
    // An index wins over a name when both are given. The wide limit only keeps the value within
    // int; the test below against the scene count decides, and it also catches the negative index
    // of an unknown name.
    if (c.contains("index")) index = static_cast<int>(RequireInt(c, "index", 0, 1 << 20));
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
  // The local wall clock: read it, or set it with "set" (it runs on from there).
  Register("clock", [](const Json& c) {
    if (c.contains("set")) {
      const std::string text = RequireString(c, "set");
      const auto time = WallClock::Parse(text);
      if (!time) throw AutomationError{"'" + text + "' is not a date and time YYYY-MM-DDTHH:MM:SS"};
      WallClock::Set(*time);
    }
    return Json{{"clock", WallClock::Now().ToString()}};
  });
  Register("store.get", [](const Json& c) { return StoreValueJson(Prefs::Get(RequireString(c, "key"))); });
  Register("store.set", [](const Json& c) {
    const std::string key = RequireString(c, "key");
    const std::string type = RequireString(c, "type");
    const Json& v = Require(c, "value");
    bool saved = false;
    // The JSON type must suit the named type: 3 is accepted as int or float, 3.5 only as float,
    // and "3" only as string. The limits passed below keep each value within what its C++ type can
    // hold.
    if (type == "int" && v.is_number_integer())
      saved = Prefs::SetInt(key, static_cast<int>(RequireInt(c, "value", INT_MIN, INT_MAX)));
    else if (type == "float" && v.is_number())
      saved = Prefs::SetFloat(key, static_cast<float>(RequireNumber(c, "value", -FLT_MAX, FLT_MAX)));
    else if (type == "string" && v.is_string())
      saved = Prefs::SetString(key, v.get<std::string>());
    else
      throw AutomationError{"'type' must be int, float or string, matching 'value'"};
    if (!saved) throw AutomationError{NotSaved()};
    return Json::object();
  });
  Register("store.save", [](const Json&) {
    if (!Prefs::Save()) throw AutomationError{NotSaved()};
    return Json::object();
  });
  Register("object", [](const Json& c) {
    std::string error;
    SceneObject* go = ResolveObjectPath(Require(c, "path"), &error);
    // A missing object is a normal answer here, with ok true and exists false, so a script can
    // test for one. The ops that go through RequireObject treat it as an error.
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
      // Leaving the field out lists the component's fields; this shortcut is not offered for a
      // static class.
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
    // Both a component that cannot take operations and an unknown operation name end in the same
    // error.
    if (!b || !b->CallOperation(op, args))
      throw AutomationError{std::string(comp.TypeName()) + " has no operation '" + op + "'"};
    return Json::object();
  });
  Register("log", [](const Json&) { return Json{{"lines", Log::TakeLines()}}; });
  Register("analytics", [](const Json&) { return Json{{"events", Analytics::TakeEvents()}}; });
  Register("quit", [this](const Json&) {
    // Only raises a flag, so the answer to this command can still be sent before the loop ends.
    quit_ = true;
    return Json::object();
  });
}

}  // namespace fh
