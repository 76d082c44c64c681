// Values from outside (the automation) into typed fields: taken only when they fit, never
// wrapped or rounded into another value.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/Inspector.h"

namespace fh {
namespace {

// Decodes the same JSON text into four field types, because whether a value fits depends on the
// field: 300 suits an int but not a byte.
TEST(InspectorCodec, TakesOnlyValuesThatFitTheField) {
  struct Case {
    const char* json;
    bool intFits, boolFits, floatFits, byteFits;
  };
  // The large numbers sit where a plain cast would go wrong: 4294967297 is 2^32 + 1 and would wrap
  // to 1 in an int, 300 would become 44 in a byte, and 1e39 is beyond the largest float, about
  // 3.4e38.
  const Case cases[] = {
      {"7", true, false, true, true},
      {"-7", true, false, true, false},
      {"true", false, true, false, false},
      {"2.5", false, false, true, false},
      {"4294967297", false, false, true, false},
      {"2147483647", true, false, true, false},
      {"-2147483649", false, false, true, false},
      {"18446744073709551615", false, false, true, false},
      {"1e39", false, false, false, false},
      {"300", true, false, true, false},
      {"\"7\"", false, false, false, false},
      {"null", false, false, false, false},
  };
  for (const Case& c : cases) {
    const Json j = Json::parse(c.json);
    int i = -1;
    bool b = false;
    float f = -1;
    uint8_t u = 9;
    EXPECT_EQ(Codec<int>::Decode(j, i), c.intFits) << c.json;
    EXPECT_EQ(Codec<bool>::Decode(j, b), c.boolFits) << c.json;
    EXPECT_EQ(Codec<float>::Decode(j, f), c.floatFits) << c.json;
    EXPECT_EQ(Codec<uint8_t>::Decode(j, u), c.byteFits) << c.json;
    // Compared as long long, so that a wrapped int cannot match its source.
    if (c.intFits) {
      EXPECT_EQ(i, j.get<long long>()) << c.json;
    }
  }
}

}  // namespace
}  // namespace fh
