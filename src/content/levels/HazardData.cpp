/*
 * Turns the text of hazards.json into a checked HazardData and keeps the result for the game.
 * Hazards() finds the file through DataRoot(), and ParseHazardJson walks it with one JsonReader,
 * handing the rock block to ReadRock and the elements of levels to ReadLevel, which uses ReadArcs
 * for its two lists. The reader keeps the first problem, so the helpers just return false and the
 * caller puts the file name in front of the error. A failed load leaves default rock values and no
 * levels.
 */
#include "content/levels/HazardData.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/levels/DataRoot.h"
#include "content/levels/JsonReader.h"
#include "content/levels/LevelData.h"
#include "platform/core/Log.h"

namespace fh::content {
namespace {

using json = nlohmann::json;

bool ReadArcs(JsonReader& r, const JsonReader::Node& entry, std::string_view key, std::vector<float>& out) {
  // An absent list is fine and adds nothing; a negative entry fails with its index in the path,
  // such as levels[2].rocks[1].
  const JsonReader::Node list = r.Member(entry, key, false);
  if (!JsonReader::Present(list)) return true;
  if (!r.IsArray(list)) return false;
  for (size_t i = 0; i < list.json->size(); ++i) {
    float s = 0;
    const JsonReader::Node n = r.Element(list, i);
    if (!r.Read(n, s)) return false;
    if (s < 0) {
      r.Fail(n, "must not be negative");
      return false;
    }
    out.push_back(s);
  }
  return true;
}

bool ReadRock(JsonReader& r, const JsonReader::Node& root, RockSpec& rock) {
  const JsonReader::Node n = r.Member(root, "rock", false);
  if (!JsonReader::Present(n)) return true;
  if (!r.IsObject(n)) return false;
  r.Field(n, "radius", rock.radius, false);
  r.Field(n, "mass", rock.mass, false);
  r.Field(n, "height", rock.height, false);
  r.Field(n, "beyondEdge", rock.beyondEdge, false);
  r.Field(n, "distance", rock.distance, false);
  // A wrong type above turns the reads after it into no-ops, so one test covers the five fields
  // before their ranges are looked at.
  if (r.failed()) return false;
  if (rock.radius <= 0 || rock.radius > 5) r.Fail(n.path + ".radius", "must be in (0, 5]");
  else if (rock.mass <= 0) r.Fail(n.path + ".mass", "must be positive");
  else if (rock.height < 0 || rock.height > 100) r.Fail(n.path + ".height", "must be in [0, 100]");
  else if (rock.distance < 0 || rock.distance > 1000) r.Fail(n.path + ".distance", "must be in [0, 1000]");
  return !r.failed();
}

bool ReadLevel(JsonReader& r, const JsonReader::Node& entry, LevelHazards& out) {
  if (!r.IsObject(entry)) return false;
  if (!r.Field(entry, "level", out.level)) return false;
  if (out.level < 0 || out.level >= kLevelCount) {
    r.Fail(entry.path + ".level", "no such level (0..29)");
    return false;
  }
  r.Field(entry, "barrierAtStop", out.barrierAtStop, false);
  r.Field(entry, "chainAtStop", out.chainAtStop, false);
  // Field returns true for an optional member even after an earlier failure, so failed() has to be
  // asked before the lists are read.
  return !r.failed() && ReadArcs(r, entry, "rocks", out.rocks) && ReadArcs(r, entry, "parkedCars", out.parkedCars);
}

}  // namespace

// The pointer leads into levels and is null for a level without an entry.
const LevelHazards* HazardData::ForLevel(int level) const {
  for (const LevelHazards& l : levels)
    if (l.level == level) return &l;
  return nullptr;
}

HazardLoad ParseHazardJson(std::string_view text, std::string_view fileName) {
  const std::string label(fileName);
  std::string syntaxError;
  const std::optional<json> parsed = JsonReader::ParseText(text, label, syntaxError);
  if (!parsed) return {std::nullopt, syntaxError};
  const json& root = *parsed;
  JsonReader r;
  const JsonReader::Node top{&root, ""};
  HazardData data;
  if (!r.IsObject(top) || !ReadRock(r, top, data.rock)) return {std::nullopt, label + ": " + r.error()};
  const JsonReader::Node levels = r.Member(top, "levels");
  if (!r.IsArray(levels)) return {std::nullopt, label + ": " + r.error()};
  for (size_t i = 0; i < levels.json->size(); ++i) {
    LevelHazards level;
    if (!ReadLevel(r, r.Element(levels, i), level)) return {std::nullopt, label + ": " + r.error()};
    // Checked before the push, so a match can only be an earlier entry.
    if (data.ForLevel(level.level)) {
      return {std::nullopt, label + ": levels[" + std::to_string(i) + "].level: level " +
                                std::to_string(level.level) + " is listed twice"};
    }
    data.levels.push_back(std::move(level));
  }
  return {std::move(data), {}};
}

const HazardData& Hazards() {
  // Read again when the data folder changes (tests point it at folders of their own).
  static std::filesystem::path loadedFrom;
  static HazardData data;
  const std::filesystem::path path = DataRoot() / "hazards.json";
  if (path == loadedFrom) return data;
  // Stored before the read, so a missing or bad file is logged once and not opened again on the
  // next call.
  loadedFrom = path;
  // The same object is refilled after a folder change: the returned reference stays valid, but
  // pointers from ForLevel do not.
  data = HazardData{};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("hazards.json: cannot read " + path.string() + "; no world props placed");
    return data;
  }
  std::ostringstream text;
  text << in.rdbuf();
  HazardLoad load = ParseHazardJson(text.str(), "hazards.json");
  if (load.data) {
    data = std::move(*load.data);
  } else {
    Log::Error(load.error + "; no world props placed");
  }
  return data;
}

}  // namespace fh::content
