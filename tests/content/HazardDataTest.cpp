// The props file: the real one loads, and bad entries are refused with the field named.
#include <gmock/gmock.h>

#include "content/levels/HazardData.h"

namespace fh::content {
namespace {

// ForLevel gives null for a level without props, so each pointer is asserted before its lists are
// read. Levels 3, 24 and 26 stand for mountain, city and race.
TEST(HazardData, TheShippedFileLoadsWithPropsOnMountainAndCityLevels) {
  const HazardData& data = Hazards();
  ASSERT_NE(data.ForLevel(3), nullptr);
  EXPECT_FALSE(data.ForLevel(3)->rocks.empty());
  ASSERT_NE(data.ForLevel(24), nullptr);
  EXPECT_FALSE(data.ForLevel(24)->parkedCars.empty());
  EXPECT_EQ(data.ForLevel(26), nullptr) << "races have none";
}

TEST(HazardData, BadEntriesAreRefusedNamingTheField) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Levels run from 0 to 29, so 31 is refused. Indices count from 0: in rocks [100, -5] the fault
  // is at rocks[1]. Entries such as "rock.radius" pin only the field and leave the wording free.
  const Case cases[] = {
      {R"({"levels": [{"level": 31}]})", "levels[0].level: no such level"},
      {R"({"levels": [{"level": 3, "rocks": [100, -5]}]})", "levels[0].rocks[1]: must not be negative"},
      {R"({"levels": [{"level": 3, "rocks": "many"}]})", "levels[0].rocks"},
      {R"({"levels": [{"level": 3}, {"level": 3}]})", "level 3 is listed twice"},
      {R"({"rock": {"radius": 0}, "levels": []})", "rock.radius"},
      {R"({"levels": [)", "not valid JSON"},
      {R"({})", "levels"},
  };
  for (const Case& c : cases) {
    const HazardLoad load = ParseHazardJson(c.text, "hazards.json");
    EXPECT_FALSE(load.data) << c.text;
    EXPECT_THAT(load.error, ::testing::HasSubstr(c.error)) << c.text;
    EXPECT_THAT(load.error, ::testing::StartsWith("hazards.json: ")) << c.text;
  }
}

}  // namespace
}  // namespace fh::content
