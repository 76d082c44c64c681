/*
 * Turns the garage's JSON stock list into GarageData, or gives back one error text in its place.
 * LoadGarageData reads the file and hands its text to ParseGarageJson, which walks both lists
 * through a single JsonReader. That reader holds the failure, so the helpers only return false and
 * the error text is put together in one place.
 */
#include "content/menu/GarageData.h"

#include <fstream>
#include <sstream>

#include "content/levels/DataRoot.h"
#include "content/levels/JsonReader.h"

namespace fh::content {
namespace {

using json = nlohmann::json;

constexpr float kMaxPrice = 1e7f;  // coins
constexpr float kMaxStat = 1e5f;

// Stops at the first bad field, so the error names that one. On false, out may be half filled, and
// ReadList drops it.
bool ReadItem(JsonReader& r, const JsonReader::Node& entry, GarageItemData& out) {
  if (!r.IsObject(entry)) return false;
  if (!r.Field(entry, "name", out.name)) return false;
  if (out.name.empty()) {
    r.Fail(entry.path + ".name", "must not be empty");
    return false;
  }
  return r.FieldWithin(entry, "price", out.price, 0.0f, kMaxPrice) &&
         r.FieldWithin(entry, "engine", out.engine, 0.0f, kMaxStat) &&
         r.FieldWithin(entry, "accleration", out.accleration, 0.0f, kMaxStat) &&
         r.FieldWithin(entry, "handling", out.handling, 0.0f, kMaxStat) &&
         r.FieldWithin(entry, "brakes", out.brakes, 0.0f, kMaxStat);
}

// The list must hold exactly count entries: with 8 wanted, 7 or 9 both fail. count must be at
// least 1, because front() is read after the loop.
bool ReadList(JsonReader& r, const JsonReader::Node& root, std::string_view key, size_t count,
              std::vector<GarageItemData>& out) {
  const JsonReader::Node list = r.Member(root, key);
  if (!r.IsArray(list, count, count)) return false;
  for (size_t i = 0; i < count; ++i) {
    GarageItemData item;
    if (!ReadItem(r, r.Element(list, i), item)) return false;
    out.push_back(std::move(item));
  }
  // Item 0 of each list is owned from the start.
  if (out.front().price != 0) r.Fail(list.path + "[0].price", "the first item is free: must be 0");
  // A priced first item is recorded by Fail just above and becomes a false result here.
  return !r.failed();
}

}  // namespace

GarageLoad ParseGarageJson(std::string_view text, std::string_view fileName, size_t truckCount, size_t trailerCount) {
  const std::string label(fileName);
  std::string syntaxError;
  const std::optional<json> parsed = JsonReader::ParseText(text, label, syntaxError);
  if (!parsed) return {std::nullopt, syntaxError};
  const json& root = *parsed;
  JsonReader r;
  // The node points into parsed, which therefore has to outlive the reads below.
  const JsonReader::Node top{&root, ""};
  GarageData data;
  if (!r.IsObject(top) || !ReadList(r, top, "trucks", truckCount, data.trucks) ||
      !ReadList(r, top, "trailers", trailerCount, data.trailers)) {
    return {std::nullopt, label + ": " + r.error()};
  }
  return {std::move(data), {}};
}

GarageLoad LoadGarageData(size_t truckCount, size_t trailerCount) {
  const std::filesystem::path path = DataRoot() / "garage.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, "garage.json: cannot read " + path.string()};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseGarageJson(text.str(), "garage.json", truckCount, trailerCount);
}

}  // namespace fh::content
