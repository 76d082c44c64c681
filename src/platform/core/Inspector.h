/*
 * Walks a dotted path through nested records and lists by letting each type offer its fields, and
 * converts the value it reaches to or from JSON. In List mode each offered field is encoded; in
 * Get and Set mode each offered name is compared with the path part at the current depth, and the
 * first match is followed. The depth, found flag and error carry the walk's state between those
 * calls. EncodeAny and DecodeAny choose between records, vectors and the per-type Codec, and the
 * codecs for containers and references call back into the same machinery.
 */
#pragma once
// The one small inspection interface: a component offers its fields by name in Inspect(), and
// an Inspector lists them, reads one or writes one. The automation and the debug overlay use
// it, so every field the game names can be read and set from outside.
//
//   void Inspect(Inspector& in) override {
//     in.Field("maxspeed", maxspeed);
//     in.Field("UI_Panels", UI_Panels);          // a record with its own Inspect()
//     in.Property("speed", [this]{ return speed(); }, [this](float v){ set_speed(v); });
//     in.ReadOnly("RPM", rpm);
//   }
//
// Paths are dotted into records and list elements: "UI_Panels.pausedPanel", "objects.1".
// Values travel as JSON: numbers, bools, strings; vectors and colours as arrays of numbers;
// a reference as the path of its object (an array of names and indices), null when missing.
#include <array>
#include <cmath>
#include <limits>
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Object.h"

namespace fh {

using Json = nlohmann::json;

// Resolves an automation path: [rootName | {"instance": "ClassName"}, step, ...], each step a
// child name, a child index, or {"find": name} for the first descendant of that name.
// Null with *error set when any step is missing.
SceneObject* ResolveObjectPath(const Json& path, std::string* error = nullptr);
// Goes the opposite way to ResolveObjectPath: a child step is its name, or its index when an
// earlier sibling has the same name. A null object gives JSON null.
Json PathOf(const SceneObject* object);

// Class-wide fields and singleton holders, registered by the classes themselves at run time.
class Inspection {
 public:
  using StaticFields = std::function<void(class Inspector&)>;
  static void RegisterStatic(std::string name, StaticFields fields);
  static const StaticFields* Static(std::string_view name);
  static std::vector<std::string> StaticNames();
  // Takes a function instead of a pointer so that the instance can change or be absent between
  // lookups.
  static void RegisterInstance(std::string className, std::function<SceneObject*()> holder);
  static SceneObject* Instance(std::string_view className);
};

// Components have Inspect() too, but are left out so that they are not encoded inline as nested
// records; they travel as references, by path.
template <class T>
concept InspectableRecord = requires(T& t, Inspector& in) { t.Inspect(in); } && !std::is_base_of_v<Component, T>;

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};

// Encoding of one value as JSON, and decoding back (false when the JSON does not fit).
template <class T>
struct Codec;

// One Inspector serves one request, since the found flag and the error are not reset. It does not
// own the JSON it points to, which must outlive it.
class Inspector {
 public:
  enum class Mode { List, Get, Set };

  static Inspector Lister(Json& out) { return Inspector(Mode::List, {}, &out, nullptr); }
  static Inspector Getter(std::vector<std::string> path, Json& out) {
    return Inspector(Mode::Get, std::move(path), &out, nullptr);
  }
  static Inspector Setter(std::vector<std::string> path, const Json& value) {
    return Inspector(Mode::Set, std::move(path), nullptr, &value);
  }
  static std::vector<std::string> SplitPath(std::string_view dotted);

  bool found() const { return found_; }
  const std::string& error() const { return error_; }
  Mode mode() const { return mode_; }

  // For "UI_Panels.pausedPanel", the field "UI_Panels" matches part 0 of 2, which is not the last,
  // so the depth becomes 1 and Descend offers the record's own fields. There "pausedPanel" matches
  // part 1, the leaf, and is read or written.
  template <class T>
  void Field(std::string_view name, T& value) {
    if (mode_ == Mode::List) {
      (*out_)[std::string(name)] = EncodeAny(value);
      return;
    }
    if (!Matches(name)) return;
    if (AtLeaf()) {
      found_ = true;
      if (mode_ == Mode::Get) *out_ = EncodeAny(value);
      else DecodeAny(*in_, value);
      return;
    }
    ++depth_;
    Descend(value);
    // Restoring the depth lets the fields offered after this one be compared with the right path
    // part again.
    --depth_;
  }

  template <class Getter, class Setter>
  void Property(std::string_view name, Getter get, Setter set) {
    using T = std::decay_t<decltype(get())>;
    if (mode_ == Mode::List) {
      (*out_)[std::string(name)] = EncodeAny(get());
      return;
    }
    // A property can only be the last part of a path. Anything after its name leaves it unmatched,
    // so the request ends as an unknown field.
    if (!Matches(name) || !AtLeaf()) return;
    found_ = true;
    if (mode_ == Mode::Get) {
      *out_ = EncodeAny(get());
    } else {
      // Decoding starts from the current value because a JSON object may name only some members of
      // a record. The setter runs only if decoding succeeds.
      T value = get();
      if (DecodeAny(*in_, value)) set(value);
    }
  }

  template <class T>
  void ReadOnly(std::string_view name, const T& value) {
    if (mode_ == Mode::List) {
      (*out_)[std::string(name)] = EncodeAny(value);
      return;
    }
    if (!Matches(name) || !AtLeaf()) return;
    // Marking the field as found on a write too makes the caller report that it is read-only, not
    // that it is missing.
    found_ = true;
    if (mode_ == Mode::Get) *out_ = EncodeAny(value);
    else error_ = std::string("field '") + std::string(name) + "' is read-only";
  }

  template <class T>
  static Json EncodeAny(const T& value) {
    if constexpr (InspectableRecord<T>) {
      Json out = Json::object();
      Inspector lister = Lister(out);
      // Inspect() is not const because the same method also serves writes. The cast relies on a
      // List mode inspector only encoding what it is offered.
      const_cast<T&>(value).Inspect(lister);
      return out;
    } else if constexpr (IsVector<T>::value) {
      Json out = Json::array();
      for (const auto& element : value) out.push_back(EncodeAny(element));
      return out;
    } else {
      return Codec<T>::Encode(value);
    }
  }

  template <class T>
  bool DecodeAny(const Json& json, T& value) {
    if constexpr (InspectableRecord<T>) {
      if (!json.is_object()) return Fail("expected an object");
      for (auto it = json.begin(); it != json.end(); ++it) {
        // Each key gets its own setter with a one-part path, so a dot inside a key is not split.
        // Members the JSON does not mention keep their values.
        Inspector setter = Setter({it.key()}, it.value());
        value.Inspect(setter);
      }
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (!json.is_array()) return Fail("expected an array");
      // Elements are decoded into a new list, so a bad element leaves the old one untouched. On
      // success the list takes the JSON's length, and its elements start from their defaults, not
      // from the old ones.
      T decoded(json.size());
      for (size_t i = 0; i < json.size(); ++i)
        if (!DecodeAny(json[i], decoded[i])) return false;
      value = std::move(decoded);
      return true;
    } else {
      // A codec answers only yes or no, so the message is supplied here.
      if (!Codec<T>::Decode(json, value)) return Fail("value of the wrong type");
      return true;
    }
  }

 private:
  // Private, so that the three factories pair each mode with the pointer it uses: in_ is null for
  // List and Get, out_ is null for Set.
  Inspector(Mode mode, std::vector<std::string> path, Json* out, const Json* in)
      : mode_(mode), path_(std::move(path)), out_(out), in_(in) {}

  // The found test makes the first match win, and the size test guards the index into the path.
  bool Matches(std::string_view name) const {
    return !found_ && depth_ < path_.size() && path_[depth_] == name;
  }
  bool AtLeaf() const { return depth_ + 1 == path_.size(); }
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // Entered with the depth already moved to the next part, and only when such a part exists, so
  // path_[depth_] can be read. For "objects.1" the segment is "1"; it is the leaf, so element 1 is
  // read or written. With a further part, the walk goes on inside that element.
  template <class T>
  void Descend(T& value) {
    if constexpr (InspectableRecord<T>) {
      value.Inspect(*this);
    } else if constexpr (IsVector<T>::value) {
      const std::string& segment = path_[depth_];
      size_t index = 0;
      // std::stoul throws both for text that is not a number and for one too large for its type;
      // the two end in the same error.
      try {
        index = std::stoul(segment);
      } catch (...) {
        found_ = true;
        error_ = "'" + segment + "' is not a list index";
        return;
      }
      if (index >= value.size()) {
        // Errors also set the found flag, so the caller shows this message instead of "no field"
        // and later fields are not tried.
        found_ = true;
        error_ = "index " + segment + " is out of range (" + std::to_string(value.size()) + " elements)";
        return;
      }
      if (AtLeaf()) {
        found_ = true;
        if (mode_ == Mode::Get) *out_ = EncodeAny(value[index]);
        else DecodeAny(*in_, value[index]);
        return;
      }
      ++depth_;
      Descend(value[index]);
      --depth_;
    } else {
      // Path parts are left over, but the value is neither a record nor a list. The part before
      // the current one is the name or index that led here.
      found_ = true;
      error_ = "'" + path_[depth_ - 1] + "' has no fields";
    }
  }

  Mode mode_;
  std::vector<std::string> path_;
  size_t depth_ = 0;
  Json* out_;
  const Json* in_;
  bool found_ = false;
  std::string error_;
};

// ---- codecs ------------------------------------------------------------------------------

template <class T>
  requires std::is_arithmetic_v<T>
struct Codec<T> {
  static Json Encode(T v) { return v; }
  // A bool takes only true or false; a whole-number field only a whole number it can hold; a
  // float any finite number within its range. Nothing wraps.
  static bool Decode(const Json& j, T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return false;
      v = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      // Unsigned comes first because the library's is_number_integer() is true for unsigned
      // numbers as well. The limit is compared in the widest type before the cast: 300 for an
      // 8-bit unsigned field exceeds 255 and is refused.
      if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
        v = static_cast<T>(u);
      } else if (j.is_number_integer()) {
        const auto i = j.get<long long>();
        if constexpr (std::is_signed_v<T>) {
          if (i < static_cast<long long>(std::numeric_limits<T>::min()) ||
              i > static_cast<long long>(std::numeric_limits<T>::max()))
            return false;
        } else if (i < 0) {
          return false;
        }
        v = static_cast<T>(i);
      } else {
        return false;
      }
    } else {
      if (!j.is_number()) return false;
      const double d = j.get<double>();
      // The range is checked as a double before narrowing: 1e39 exceeds the largest float, about
      // 3.4e38, and is refused instead of turning into infinity.
      if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
      v = static_cast<T>(d);
    }
    return true;
  }
};

template <class T>
  requires std::is_enum_v<T>
struct Codec<T> {
  static Json Encode(T v) { return static_cast<int>(v); }
  static bool Decode(const Json& j, T& v) {
    int raw = 0;
    // Going through the int codec refuses fractions, strings and numbers outside the range of int.
    if (!Codec<int>::Decode(j, raw)) return false;
    v = static_cast<T>(raw);
    return true;
  }
};

template <>
struct Codec<std::string> {
  static Json Encode(const std::string& v) { return v; }
  static bool Decode(const Json& j, std::string& v) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
  }
};

template <int N>
struct VecCodec {
  template <class V>
  static Json Encode(const V& v) {
    Json out = Json::array();
    for (int i = 0; i < N; ++i) out.push_back(v[i]);
    return out;
  }
  template <class V>
  static bool Decode(const Json& j, V& v) {
    // The array must have exactly N numbers; a shorter or longer one is refused before anything is
    // written.
    if (!j.is_array() || j.size() != static_cast<size_t>(N)) return false;
    for (int i = 0; i < N; ++i) {
      float f = 0;
      if (!Codec<float>::Decode(j[static_cast<size_t>(i)], f)) return false;
      v[i] = f;
    }
    return true;
  }
};
template <> struct Codec<glm::vec2> : VecCodec<2> {};
template <> struct Codec<glm::vec3> : VecCodec<3> {};
template <> struct Codec<glm::vec4> : VecCodec<4> {};

template <>
struct Codec<glm::quat> {  // as Euler degrees
  static Json Encode(const glm::quat& q);
  static bool Decode(const Json& j, glm::quat& q);
};

template <>
struct Codec<Color> {
  static Json Encode(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static bool Decode(const Json& j, Color& c) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    // Alpha starts at 1, so [0.5, 0, 0] decodes as a fully opaque colour. The target is assigned
    // only after each number given has decoded.
    float rgba[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i)
      if (!Codec<float>::Decode(j[i], rgba[i])) return false;
    c = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
  }
};

// A component reference is stored as the path of its object, and decoding finds the component
// again by its type. A missing target encodes as null, and null clears the reference.
template <class T>
struct Codec<Ref<T>> {
  static Json Encode(const Ref<T>& ref) {
    T* target = ref.get();
    if (!target) return nullptr;
    if constexpr (std::is_base_of_v<SceneObject, T>) return PathOf(target);
    else return PathOf(target->sceneObject());
  }
  static bool Decode(const Json& j, Ref<T>& ref) {
    if (j.is_null()) {
      ref = nullptr;
      return true;
    }
    SceneObject* go = ResolveObjectPath(j);
    if (!go) return false;
    if constexpr (std::is_base_of_v<SceneObject, T>) {
      ref = go;
      return true;
    } else {
      T* component = go->template GetComponent<T>();
      // An object without the wanted component is refused, and the old reference stays.
      if (!component) return false;
      ref = component;
      return true;
    }
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static Json Encode(const std::array<T, N>& a) {
    Json out = Json::array();
    for (const auto& e : a) out.push_back(Inspector::EncodeAny(e));
    return out;
  }
  static bool Decode(const Json& j, std::array<T, N>& a) {
    if (!j.is_array() || j.size() != N) return false;
    // Elements go straight to Codec<T> here, so decoding needs a codec for the element type, while
    // encoding also accepts records and vectors.
    for (size_t i = 0; i < N; ++i)
      if (!Codec<T>::Decode(j[i], a[i])) return false;
    return true;
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static Json Encode(const std::optional<T>& v) { return v ? Inspector::EncodeAny(*v) : Json(nullptr); }
  static bool Decode(const Json& j, std::optional<T>& v) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    // Decoding into a temporary keeps the old content when the value does not fit; null empties
    // the optional.
    T value{};
    if (!Codec<T>::Decode(j, value)) return false;
    v = std::move(value);
    return true;
  }
};

// Reads or writes one field of a component (or a static class) by dotted path.
struct FieldResult {
  bool ok = false;
  // Filled by a successful read; a write leaves it null.
  Json value;
  // Empty when ok is true, otherwise the reason for the failure.
  std::string error;
};
FieldResult GetField(Component& component, std::string_view dottedField);
FieldResult SetField(Component& component, std::string_view dottedField, const Json& value);
FieldResult GetStaticField(std::string_view className, std::string_view dottedField);
FieldResult SetStaticField(std::string_view className, std::string_view dottedField, const Json& value);
// Returns one JSON object keyed by field name, with records nested inside it. Components that have
// lifecycle moments also list "enabled".
Json ListFields(Component& component);

}  // namespace fh
