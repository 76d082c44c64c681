#pragma once
// One stored value: every key holds exactly one of an int, a float or a string.
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace fh {

using StoreValue = std::variant<int, float, std::string>;

// "int", "float" or "string", for log lines.
inline std::string_view TypeName(const StoreValue& value) {
  constexpr std::string_view kNames[] = {"int", "float", "string"};
  return kNames[value.index()];
}

// Same type and same bits: a float -0.0 differs from 0.0 here, unlike operator==.
inline bool SameValue(const StoreValue& a, const StoreValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace fh
