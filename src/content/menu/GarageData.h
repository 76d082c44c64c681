#pragma once
// What the garage sells, from data/garage.json: for each truck and each trailer model, in
// model order, its name, price in coins and the four stats the bars show. Checked on load; a
// bad file is one error naming the field.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fh::content {

struct GarageItemData {
  std::string name;
  float price = 0;  // coins
  float engine = 0, accleration = 0, handling = 0, brakes = 0;
};

struct GarageData {
  std::vector<GarageItemData> trucks;
  std::vector<GarageItemData> trailers;
};

struct GarageLoad {
  std::optional<GarageData> data;
  std::string error;  // "garage.json: trucks[2].price: ..." when data is empty
};

// `truckCount` and `trailerCount`: the number of models the showroom has for each list.
GarageLoad ParseGarageJson(std::string_view text, std::string_view fileName, size_t truckCount, size_t trailerCount);
// garage.json of the current data folder.
GarageLoad LoadGarageData(size_t truckCount, size_t trailerCount);

}  // namespace fh::content
