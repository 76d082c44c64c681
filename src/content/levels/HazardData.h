#pragma once
// Where the world props go, from data/hazards.json: falling rocks and parked cars by arc
// length along a level's route, and a barrier or a chain crane at one of its stops. Checked on
// load; a bad file logs one line naming the field and places nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fh::content {

struct RockSpec {
  float radius = 0.9f;      // metres
  float mass = 250.0f;      // kg
  float height = 9.0f;      // metres above the ground it waits over
  float beyondEdge = 3.0f;  // metres beyond the road edge, on the hillside
  int distance = 70;        // metres: the truck's distance that sets it off
};

struct LevelHazards {
  int level = -1;
  std::vector<float> rocks;       // arc lengths along the route, metres
  std::vector<float> parkedCars;  // arc lengths along the route, metres
  int barrierAtStop = -1;         // -1: none
  int chainAtStop = -1;           // -1: none
};

struct HazardData {
  RockSpec rock;
  std::vector<LevelHazards> levels;
  const LevelHazards* ForLevel(int level) const;
};

struct HazardLoad {
  std::optional<HazardData> data;
  std::string error;
};

HazardLoad ParseHazardJson(std::string_view text, std::string_view fileName);
// data/hazards.json of the current data folder, read once and kept; an empty set (and one log
// line) when it is missing or bad.
const HazardData& Hazards();

}  // namespace fh::content
