/*
 * Checks the type and range of JSON values while copying them into plain variables. Member and
 * Element step down the document and extend the path, the Is and Read methods test a node through
 * Expect, and Fail stores the first problem in error_. From then on Member hands out null nodes
 * and Expect returns false, so a caller may run many reads and ask failed() once. One reader
 * therefore serves one document.
 */
#include "content/levels/JsonReader.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace fh::content {

std::optional<nlohmann::json> JsonReader::ParseText(std::string_view text, const std::string& label,
                                                    std::string& error) {
  // The library throws on bad syntax; catching it here keeps the exception from callers.
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    error = label + ": not valid JSON: " + e.what();
    return std::nullopt;
  }
}

void JsonReader::Fail(const Node& at, const std::string& problem) { Fail(at.path, problem); }

void JsonReader::Fail(const std::string& path, const std::string& problem) {
  // failed() is judged by a non-empty error_, so problem must hold some text. The root has an
  // empty path and gets no prefix.
  if (!failed()) error_ = path.empty() ? problem : path + ": " + problem;
}

JsonReader::Node JsonReader::Member(const Node& object, std::string_view key, bool required) {
  // Built even for a null result, so callers can still name the field.
  const std::string path = object.path.empty() ? std::string(key) : object.path + "." + std::string(key);
  if (failed() || object.json == nullptr || !object.json->is_object()) return {nullptr, path};
  const auto it = object.json->find(key);
  if (it == object.json->end()) {
    if (required) Fail(path, "missing");
    return {nullptr, path};
  }
  return {&*it, path};
}

// Checks nothing itself: array must hold an array and i must be below its size.
JsonReader::Node JsonReader::Element(const Node& array, size_t i) const {
  return {&(*array.json)[i], array.path + "[" + std::to_string(i) + "]"};
}

bool JsonReader::Expect(const Node& n, bool ok, const char* what) {
  // A null node adds no error here, since Member has already recorded a missing required one.
  if (failed() || n.json == nullptr) return false;
  if (!ok) Fail(n, std::string("expected ") + what + ", got " + n.json->type_name());
  return ok;
}

bool JsonReader::IsObject(const Node& n) { return Expect(n, n.json && n.json->is_object(), "an object"); }

bool JsonReader::IsArray(const Node& n, size_t minSize, size_t maxSize) {
  if (!Expect(n, n.json && n.json->is_array(), "an array")) return false;
  if (n.json->size() < minSize) {
    Fail(n, "has " + std::to_string(n.json->size()) + " entries, needs at least " + std::to_string(minSize));
    return false;
  }
  if (n.json->size() > maxSize) {
    Fail(n, "has " + std::to_string(n.json->size()) + " entries, at most " + std::to_string(maxSize));
    return false;
  }
  return true;
}

namespace {

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", v);
  return text;
}

}  // namespace

bool JsonReader::ReadWithin(const Node& n, float& out, float min, float max) {
  if (!Read(n, out)) return false;
  // Both bounds are allowed, and out already holds the bad value when this fails.
  if (out < min || out > max) {
    Fail(n, Number(out) + " is out of range (" + Number(min) + ".." + Number(max) + ")");
    return false;
  }
  return true;
}

bool JsonReader::ReadWithin(const Node& n, int& out, int min, int max) {
  if (!Read(n, out)) return false;
  if (out < min || out > max) {
    Fail(n, std::to_string(out) + " is out of range (" + std::to_string(min) + ".." + std::to_string(max) + ")");
    return false;
  }
  return true;
}

bool JsonReader::Read(const Node& n, float& out) {
  if (!Expect(n, n.json && n.json->is_number(), "a number")) return false;
  const double v = n.json->get<double>();
  // Tested as a double, because 1e39 would not fit the cast to float.
  if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
    Fail(n, "number out of range");
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool JsonReader::Read(const Node& n, int& out) {
  if (!Expect(n, n.json && n.json->is_number(), "an integer")) return false;
  const double v = n.json->get<double>();
  // 3.0 is taken as 3, 3.5 is refused, and the 1e9 cap keeps the cast within a 32-bit int.
  if (v != std::floor(v) || std::abs(v) > 1e9) {
    Fail(n, "expected an integer, got " + n.json->dump());
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

bool JsonReader::Read(const Node& n, bool& out) {
  if (!Expect(n, n.json && n.json->is_boolean(), "true or false")) return false;
  out = n.json->get<bool>();
  return true;
}

bool JsonReader::Read(const Node& n, std::string& out) {
  if (!Expect(n, n.json && n.json->is_string(), "a string")) return false;
  out = n.json->get<std::string>();
  return true;
}

bool JsonReader::Read(const Node& n, glm::vec3& out) {
  if (!Expect(n, n.json && n.json->is_array(), "[x, y, z]")) return false;
  if (n.json->size() != 3) {
    Fail(n, "expected [x, y, z], got " + std::to_string(n.json->size()) + " entries");
    return false;
  }
  // out may be partly written when a later element fails, for instance with pos[1] in the error
  // path.
  for (size_t i = 0; i < 3; ++i) {
    if (!Read(Element(n, i), out[static_cast<int>(i)])) return false;
  }
  return true;
}

}  // namespace fh::content
