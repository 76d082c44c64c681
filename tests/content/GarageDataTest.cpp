// The garage's stock file: the shipped one sells every model, and bad entries are refused with
// the field named.
#include <gmock/gmock.h>

#include <set>

#include "content/menu/GarageData.h"
#include "content/menu/GarageShowroom.h"

namespace fh::content {
namespace {

// Trucks and trailers obey the same rules, so one loop checks both lists. Only the ends of the
// price list are pinned: the first item is free and the last costs something.
TEST(GarageData, TheShippedFileNamesAndPricesEveryModel) {
  const GarageLoad load = LoadGarageData(kGarageTruckCount, kGarageTrailerCount);
  ASSERT_TRUE(load.data) << load.error;
  for (const auto* list : {&load.data->trucks, &load.data->trailers}) {
    std::set<std::string> names;
    for (const GarageItemData& item : *list) {
      names.insert(item.name);
      EXPECT_GT(item.engine, 0) << item.name;
    }
    // The set drops repeated names, so the sizes agree only when no two items share one.
    EXPECT_EQ(names.size(), list->size()) << "every item has a name of its own";
    EXPECT_EQ(list->front().price, 0);
    EXPECT_GT(list->back().price, 0);
  }
}

// Each text is parsed for two trucks and two trailers, and must yield no data and an error that
// names the place of the fault.
TEST(GarageData, BadEntriesAreRefusedNamingTheField) {
  const std::string item = R"({"name": "A", "price": 0, "engine": 1, "accleration": 1, "handling": 1, "brakes": 1})";
  const std::string sold = R"({"name": "B", "price": 500, "engine": 1, "accleration": 1, "handling": 1, "brakes": 1})";
  const auto file = [](const std::string& trucks, const std::string& trailers) {
    return R"({"trucks": [)" + trucks + R"(], "trailers": [)" + trailers + "]}";
  };
  struct Case {
    std::string text;
    const char* error;
  };
  // Indices in the messages count from 0, so a bad second truck is trucks[1]. The trailers with an
  // empty or numeric name lack other fields too, yet the name is what must be reported.
  const Case cases[] = {
      {file(item + "," + sold, item), "trailers: has 1 entries, needs at least 2"},
      {file(item + "," + sold + "," + sold, item + "," + sold), "trucks: has 3 entries, at most 2"},
      {file(item + R"(, {"name": "B", "price": -5, "engine": 1, "accleration": 1, "handling": 1, "brakes": 1})",
            item + "," + sold),
       "trucks[1].price: -5 is out of range"},
      {file(item + R"(, {"name": "B", "price": 5, "engine": 1, "handling": 1, "brakes": 1})", item + "," + sold),
       "trucks[1].accleration: missing"},
      {file(item + "," + sold, item + R"(, {"name": "", "price": 5})"), "trailers[1].name: must not be empty"},
      {file(item + "," + sold, item + R"(, {"name": 7})"), "trailers[1].name: expected a string"},
      {file(sold + "," + sold, item + "," + sold), "trucks[0].price: the first item is free"},
      {R"({"trucks": [)", "not valid JSON"},
      {R"({"trucks": []})", "trucks: has 0 entries"},
      {R"([])", "expected an object"},
  };
  for (const Case& c : cases) {
    // The two counts act as exact sizes: one trailer is too few and three trucks are too many.
    const GarageLoad load = ParseGarageJson(c.text, "garage.json", 2, 2);
    EXPECT_FALSE(load.data) << c.text;
    // Only a part of the message is compared, so its wording may grow around that part, but it
    // must open with the file name passed in.
    EXPECT_THAT(load.error, ::testing::HasSubstr(c.error)) << c.text;
    EXPECT_THAT(load.error, ::testing::StartsWith("garage.json: ")) << c.text;
  }
}

}  // namespace
}  // namespace fh::content
