#pragma once
// Typed reads out of parsed JSON that never throw: the first problem is kept with the path of
// its field ("stops[2].tag: expected a string, got number") and every later read just fails.
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace fh::content {

class JsonReader {
 public:
  // Parses a whole file's text. On a syntax error: nothing, and `error` says
  // "<label>: not valid JSON: <why>".
  static std::optional<nlohmann::json> ParseText(std::string_view text, const std::string& label, std::string& error);

  // A JSON value and where it sits in the document.
  struct Node {
    const nlohmann::json* json = nullptr;
    std::string path;
  };

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // Records a problem at `at`; only the first one is kept.
  void Fail(const Node& at, const std::string& problem);
  void Fail(const std::string& path, const std::string& problem);

  // The member `key` of an object. Absent: a "missing" error when `required`, else a null node.
  Node Member(const Node& object, std::string_view key, bool required = true);
  Node Element(const Node& array, size_t i) const;
  static bool Present(const Node& n) { return n.json != nullptr; }

  bool IsObject(const Node& n);  // each of these records a type error when it is false
  bool IsArray(const Node& n, size_t minSize = 0, size_t maxSize = kMaxEntries);
  static constexpr size_t kMaxEntries = 10000;

  bool Read(const Node& n, float& out);
  bool Read(const Node& n, int& out);
  bool Read(const Node& n, bool& out);
  bool Read(const Node& n, std::string& out);
  bool Read(const Node& n, glm::vec3& out);  // [x, y, z]
  // Read, then within [min, max]; out of range is "<path>: <value> is out of range (min..max)".
  bool ReadWithin(const Node& n, float& out, float min, float max);
  bool ReadWithin(const Node& n, int& out, int min, int max);
  template <class T, class L>
  bool FieldWithin(const Node& object, std::string_view key, T& out, L min, L max, bool required = true) {
    const Node n = Member(object, key, required);
    return Present(n) ? ReadWithin(n, out, static_cast<T>(min), static_cast<T>(max)) : !required;
  }

  // Member `key` read into `out`; an absent optional member leaves `out` as it is.
  template <class T>
  bool Field(const Node& object, std::string_view key, T& out, bool required = true) {
    const Node n = Member(object, key, required);
    return Present(n) ? Read(n, out) : !required;
  }

 private:
  bool Expect(const Node& n, bool ok, const char* what);

  std::string error_;
};

}  // namespace fh::content
