/*
 * Turns a level's JSON file into a LevelData, or into one error line that names the file and the
 * field. LoadLevelData checks the index and builds the path, LoadLevelFile reads the text, and
 * ParseLevelJson runs a LevelParser over it. The parser fills level_ section by section through
 * one JsonReader whose first error sticks, so later sections fall through without reading. Header
 * and stops come early because later sections depend on the mode and the stop count; checks across
 * fields run last. A level with an error is dropped whole, so callers do not see half-filled data.
 */
#include "content/levels/LevelData.h"

// Sections: tags and catalogue · the parser (fields, then the checks across fields) · loading.

#include <algorithm>
#include <cmath>
#include <cassert>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include <glm/geometric.hpp>

#include "content/levels/DataRoot.h"
#include "content/levels/JsonReader.h"
#include "content/levels/RoutePath.h"
#include "level/CraneScene.h"
#include "platform/core/Log.h"
#include "traffic/TrafficNames.h"
#include "truck/ZoneTags.h"

namespace fh::content {
namespace {

using Node = JsonReader::Node;
using nlohmann::json;

// ------------------------------------------------------------------------ tags and catalogue

// Tags of zones that can be a stop of GameManager.stops.
constexpr std::string_view kStopZoneTags[] = {zones::kRefinery,     zones::kFuelPump, zones::kNewRefinery,
                                              zones::kNewFuelPump,  zones::kAttachTanker, zones::kCityGate,
                                              traffic::kRaceFinishTag};
// Further tags of trigger zones: the truck's own, the race standings' counting triggers and the
// crane scene's zone.
constexpr std::string_view kOtherZoneTags[] = {zones::kTunnelStart,   zones::kTunnelEnd,    zones::kRainStart,
                                               zones::kRainEnd,       zones::kCutScene,     zones::kSharpTurn,
                                               zones::kTankerGarage,  zones::kMissionOffer, zones::kMissionEnd,
                                               zones::kWrongWay,      traffic::kCounterTag, CraneScene::kZoneTag};
// Level 25's single stop: a container of offers, missions and respawn triggers with no zone.
constexpr std::string_view kFreeModeHub = "FreeMode";
// Zones whose object name is a number the game reads.
constexpr std::string_view kNumberedTags[] = {zones::kMissionOffer, zones::kMissionEnd, zones::kWrongWay,
                                              traffic::kCounterTag};
// The spellings must match what ModeName returns, since ReadHeader compares the two.
constexpr std::string_view kModes[] = {"mountain", "city", "free", "race"};
constexpr float kMinRacePace = 1.0f, kMaxRacePace = 60.0f;  // m/s
constexpr std::string_view kBuildings[] = {"refinery", "fuelStation", "docsOffice", "tankerGarage", "crane"};
constexpr std::string_view kCutSceneKinds[] = {"animals", "rocks", "tree", "crash"};
constexpr std::string_view kCliffSides[] = {"left", "right", "none"};

// N is deduced from the array, so a list can grow without a count to keep in step.
template <size_t N>
bool OneOf(const std::string_view (&list)[N], std::string_view s) {
  return std::find(std::begin(list), std::end(list), s) != std::end(list);
}

// Joins a list for error texts; kCliffSides gives "left, right, none".
template <size_t N>
std::string Listed(const std::string_view (&list)[N]) {
  std::string out;
  for (std::string_view s : list) out += (out.empty() ? "" : ", ") + std::string(s);
  return out;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// One decimal is kept, so 12.34 becomes "12.3 m".
std::string Metres(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f m", static_cast<double>(v));
  return buf;
}

// Digits only: "07" passes, while an empty string, "-1" and "2a" do not.
bool IsDecimal(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ------------------------------------------------------------------------------------ parser

class LevelParser {
 public:
  // Only the address of root is kept, so the JSON must outlive the parser.
  explicit LevelParser(const json& root) : root_{&root, ""} {}

  std::optional<LevelData> Parse();
  const std::string& error() const { return r_.error(); }

 private:
  void ReadHeader();
  void ReadRoute();
  bool ReadPolyline(const Node& n, RoutePolyline& out, bool named);
  void ReadStops();
  void ReadZones();
  void ReadTraffic();
  void ReadRace();
  void ReadPickup();
  bool ReadCheckPost(const Node& n, CheckPostData& out, bool gate);
  void ReadCutScene();
  void ReadMissions();
  void ReadDecor();

  bool ReadPose(const Node& n, Pose& out);
  bool ReadPoint(const Node& n, glm::vec3& out);
  bool CheckLength(const Node& points, const std::vector<glm::vec3>& line);
  bool PoseField(const Node& obj, std::string_view key, Pose& out);
  bool ReadSize(const Node& obj, glm::vec3& out);
  bool ReadBuilding(const Node& obj, std::optional<BuildingData>& out);
  bool ReadStopIndex(const Node& obj, int& out);
  template <class F>
  bool EachElement(const Node& array, F&& read);

  void CheckZoneNames();
  void CheckOnRoads();
  void CheckOnRoad(const std::string& path, const glm::vec3& p);

  Node root_;
  JsonReader r_;
  LevelData level_;
  std::vector<std::pair<RoutePath, float>> roads_;  // centre line and its width
};

// Good for one call, since the result is moved out of level_. The sections return nothing: a
// failure sits in r_, makes Member hand out null nodes from then on, and is looked at once at the
// end.
std::optional<LevelData> LevelParser::Parse() {
  if (!r_.IsObject(root_)) return std::nullopt;
  ReadHeader();
  ReadRoute();
  ReadStops();
  ReadZones();
  ReadTraffic();
  ReadRace();
  ReadPickup();
  ReadCutScene();
  ReadMissions();
  ReadDecor();
  // gate and sharpTurn share a layout; the last argument makes the gate's opening pose required.
  if (const Node g = r_.Member(root_, "gate", false); JsonReader::Present(g)) {
    ReadCheckPost(g, level_.gate.emplace(), true);
  }
  if (const Node t = r_.Member(root_, "sharpTurn", false); JsonReader::Present(t)) {
    ReadCheckPost(t, level_.sharpTurn.emplace(), false);
  }
  // These two look at stored values rather than at JSON nodes, so the sections above must have
  // run.
  CheckZoneNames();
  CheckOnRoads();
  if (r_.failed()) return std::nullopt;
  return std::move(level_);
}

// Needs a node already checked with IsArray, because array.json is dereferenced. What read returns
// is ignored; the loop ends at the first recorded failure, so a callback can return early after an
// error without passing it on.
template <class F>
bool LevelParser::EachElement(const Node& array, F&& read) {
  for (size_t i = 0; i < array.json->size() && !r_.failed(); ++i) read(r_.Element(array, i));
  return !r_.failed();
}

// Both pos and yaw are required, and yaw must lie within plus or minus kMaxYaw.
bool LevelParser::ReadPose(const Node& n, Pose& out) {
  return r_.IsObject(n) && ReadPoint(r_.Member(n, "pos"), out.pos) &&
         r_.FieldWithin(n, "yaw", out.yaw, -kMaxYaw, kMaxYaw);
}

// A position within the world's limits.
bool LevelParser::ReadPoint(const Node& n, glm::vec3& out) {
  if (!r_.Read(n, out)) return false;
  constexpr const char* kAxes[] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i) {
    // Height has its own limit, while x and z share the half extent. The failing axis is added to
    // the path, as in start.pos.y.
    const float limit = i == 1 ? kWorldMaxHeight : kWorldHalfExtent;
    if (std::abs(out[i]) > limit) {
      char text[96];
      std::snprintf(text, sizeof text, "%.7g is out of range (-%.7g..%.7g m)", static_cast<double>(out[i]),
                    static_cast<double>(limit), static_cast<double>(limit));
      r_.Fail(n.path + "." + kAxes[i], text);
      return false;
    }
  }
  return true;
}

// Sums the straight pieces between neighbouring points: (0,0,0), (3,0,4), (3,0,10) give 5 + 6 = 11
// m. The sum runs in double, which keeps rounding small over thousands of points.
bool LevelParser::CheckLength(const Node& points, const std::vector<glm::vec3>& line) {
  double length = 0;
  for (size_t i = 1; i < line.size(); ++i) length += glm::distance(line[i - 1], line[i]);
  if (length > kMaxRoadLength) r_.Fail(points, "the line is " + Metres(static_cast<float>(length)) + " long, at most " + Metres(kMaxRoadLength));
  return !r_.failed();
}

// The member is required: when it is absent, Member has recorded the error and this just returns
// false.
bool LevelParser::PoseField(const Node& obj, std::string_view key, Pose& out) {
  const Node n = r_.Member(obj, key);
  return JsonReader::Present(n) && ReadPose(n, out);
}

bool LevelParser::ReadSize(const Node& obj, glm::vec3& out) {
  if (!r_.Field(obj, "size", out)) return false;
  // Member is looked up again only for the path in the message. If one side is zero and another
  // too large, the first message stays, because Fail does not replace it.
  if (out.x <= 0.0f || out.y <= 0.0f || out.z <= 0.0f) r_.Fail(r_.Member(obj, "size"), "sizes must be positive");
  if (out.x > kMaxZoneSize || out.y > kMaxZoneSize || out.z > kMaxZoneSize)
    r_.Fail(r_.Member(obj, "size"), "sizes must be at most " + Metres(kMaxZoneSize));
  return !r_.failed();
}

bool LevelParser::ReadBuilding(const Node& obj, std::optional<BuildingData>& out) {
  const Node n = r_.Member(obj, "building", false);
  if (!JsonReader::Present(n)) return true;
  // Filled before the model is checked; an error afterwards discards the whole level and this
  // half-read building with it.
  BuildingData& b = out.emplace();
  if (!r_.IsObject(n) || !r_.Field(n, "model", b.model)) return false;
  if (!OneOf(kBuildings, b.model)) {
    r_.Fail(r_.Member(n, "model"), "unknown building " + Quoted(b.model) + " (known: " + Listed(kBuildings) + ")");
    return false;
  }
  return ReadPose(n, b.pose);
}

// An index into stops; absent means the level itself (-1).
bool LevelParser::ReadStopIndex(const Node& obj, int& out) {
  // Set first, because an absent member leaves out as it is. With 3 stops the accepted values are
  // -1, 0, 1 and 2.
  out = -1;
  if (!r_.Field(obj, "stop", out, false)) return false;
  if (out < -1 || out >= level_.totalStops()) {
    r_.Fail(r_.Member(obj, "stop"), "no stop " + std::to_string(out) + " (the level has " +
                                        std::to_string(level_.totalStops()) + ")");
  }
  return !r_.failed();
}

// Returns at the first failure of index or mode, because the steps below need both. The index
// range is tested before ModeForIndex, which asserts it.
void LevelParser::ReadHeader() {
  std::string mode;
  if (!r_.Field(root_, "index", level_.index) || !r_.Field(root_, "mode", mode)) return;
  if (level_.index < 0 || level_.index >= kLevelCount) {
    r_.Fail(r_.Member(root_, "index"), std::to_string(level_.index) + " is not a level (0..29)");
    return;
  }
  if (!OneOf(kModes, mode)) {
    r_.Fail(r_.Member(root_, "mode"), "unknown mode " + Quoted(mode) + " (known: " + Listed(kModes) + ")");
    return;
  }
  // The index decides the mode, and the text in the file has to agree. Index 27 with mode "city"
  // fails, since 26 to 29 are race levels.
  level_.mode = ModeForIndex(level_.index);
  if (mode != ModeName(level_.mode)) {
    r_.Fail(r_.Member(root_, "mode"), "level " + std::to_string(level_.index) + " is " +
                                          Quoted(ModeName(level_.mode)) + ", not " + Quoted(mode));
    return;
  }
  // FieldWithin includes its lower bound, so a timer of exactly 0 passes it and is turned away by
  // the second test.
  if (r_.FieldWithin(root_, "levelTimer", level_.levelTimer, 0.0f, kMaxLevelTimer) && level_.levelTimer <= 0.0f) {
    r_.Fail(r_.Member(root_, "levelTimer"), "must be positive");
  }
  r_.FieldWithin(root_, "levelBonus", level_.levelBonus, 0.0f, 1e6f);
  if (r_.Field(root_, "Objective", level_.Objective) && level_.Objective.empty()) {
    r_.Fail(r_.Member(root_, "Objective"), "must not be empty");
  }
  PoseField(root_, "start", level_.start);
}

// Reads the route as well as its streets. A street needs a name and may leave out closed; for the
// route no name is read and closed must be stated, which is why the required flag is the inverse
// of named.
bool LevelParser::ReadPolyline(const Node& n, RoutePolyline& out, bool named) {
  if (!r_.IsObject(n)) return false;
  if (named && !r_.Field(n, "name", out.name)) return false;
  if (!r_.Field(n, "width", out.width)) return false;
  if (out.width <= 0.0f) r_.Fail(r_.Member(n, "width"), "must be positive");
  if (out.width > kMaxRoadWidth) r_.Fail(r_.Member(n, "width"), "must be at most " + Metres(kMaxRoadWidth));
  if (!r_.Field(n, "closed", out.closed, named == false)) return false;
  const Node points = r_.Member(n, "points");
  if (!JsonReader::Present(points) || !r_.IsArray(points, 2, kMaxListEntries)) return false;
  // The length is measured only when the points were read without an error, so it covers the
  // complete line.
  return EachElement(points, [&](const Node& p) { ReadPoint(p, out.points.emplace_back()); }) &&
         CheckLength(points, out.points);
}

// Streets are nested in the route object and are read only after the route itself succeeded. They
// may be absent.
void LevelParser::ReadRoute() {
  const Node route = r_.Member(root_, "route");
  if (!JsonReader::Present(route) || !ReadPolyline(route, level_.route, false)) return;
  const Node streets = r_.Member(route, "streets", false);
  if (!JsonReader::Present(streets) || !r_.IsArray(streets)) return;
  EachElement(streets, [&](const Node& n) { ReadPolyline(n, level_.streets.emplace_back(), true); });
}

// Stops are stored in file order, and that position is the index which zones, traffic chains and
// the pickup refer to.
void LevelParser::ReadStops() {
  const Node stops = r_.Member(root_, "stops");
  if (!JsonReader::Present(stops) || !r_.IsArray(stops, 1)) return;
  EachElement(stops, [&](const Node& n) {
    // The reference stays valid while this element is read, because nothing else is appended to
    // stops until the next one.
    StopData& stop = level_.stops.emplace_back();
    if (!r_.IsObject(n) || !r_.Field(n, "tag", stop.tag)) return;
    const Node tag = r_.Member(n, "tag");
    // The hub is tested first, since IsZoneTag does not know it. The next two tests split the
    // errors: a misspelt tag is unknown, while a known one such as zones::kTunnelStart is a zone
    // that cannot be a stop. A tag error needs no return here, because ReadPose then fails at once
    // and ends the element.
    if (stop.tag == kFreeModeHub) {
      if (level_.mode != LevelMode::Free) r_.Fail(tag, Quoted(stop.tag) + " is only for the free-driving level");
    } else if (!IsZoneTag(stop.tag)) {
      r_.Fail(tag, "unknown zone tag " + Quoted(stop.tag));
    } else if (!IsStopTag(stop.tag)) {
      r_.Fail(tag, Quoted(stop.tag) + " is a zone, not a stop");
    }
    if (!ReadPose(n, stop.mark) || !ReadSize(n, stop.size) || !ReadBuilding(n, stop.building)) return;
    const Node respawn = r_.Member(n, "respawn", false);
    if (JsonReader::Present(respawn) && r_.IsArray(respawn)) {
      EachElement(respawn, [&](const Node& p) { ReadPose(p, stop.respawn.emplace_back()); });
    }
  });
}

void LevelParser::ReadZones() {
  const Node zones = r_.Member(root_, "zones");
  if (!JsonReader::Present(zones) || !r_.IsArray(zones)) return;
  EachElement(zones, [&](const Node& n) {
    ZoneData& zone = level_.zones.emplace_back();
    if (!r_.IsObject(n) || !r_.Field(n, "tag", zone.tag)) return;
    if (!IsZoneTag(zone.tag)) {
      r_.Fail(r_.Member(n, "tag"), "unknown zone tag " + Quoted(zone.tag));
      return;
    }
    // Optional at this point; CheckZoneNames later insists on a number for the tags that need one.
    r_.Field(n, "name", zone.name, false);
    // The chain stops at the first failing read. Its value is dropped, since r_ holds the outcome.
    ReadPose(n, zone.pose) && ReadSize(n, zone.size) && ReadStopIndex(n, zone.stop) && ReadBuilding(n, zone.building);
  });
}

// A chain needs two or more points and 1 to kMaxVehiclesPerChain vehicles. Its stop and trigger
// are optional, and the trigger is created only when the JSON has one, so an empty optional means
// that the file gave none.
void LevelParser::ReadTraffic() {
  const Node traffic = r_.Member(root_, "traffic");
  if (!JsonReader::Present(traffic) || !r_.IsArray(traffic)) return;
  EachElement(traffic, [&](const Node& n) {
    TrafficChain& chain = level_.traffic.emplace_back();
    if (!r_.IsObject(n) || !r_.FieldWithin(n, "vehicles", chain.vehicles, 1, kMaxVehiclesPerChain)) return;
    const Node points = r_.Member(n, "points");
    if (!JsonReader::Present(points) || !r_.IsArray(points, 2)) return;
    if (!EachElement(points, [&](const Node& p) { ReadPoint(p, chain.points.emplace_back()); }) ||
        !CheckLength(points, chain.points))
      return;
    if (!ReadStopIndex(n, chain.stop)) return;
    const Node trigger = r_.Member(n, "trigger", false);
    if (JsonReader::Present(trigger) && r_.IsObject(trigger)) {
      TrafficTrigger& t = chain.trigger.emplace();
      ReadPoint(r_.Member(trigger, "pos"), t.pos) &&
          r_.FieldWithin(trigger, "TriggerDistance", t.TriggerDistance, 0.0f, kWorldHalfExtent);
    }
  });
}

void LevelParser::ReadRace() {
  const bool isRace = level_.mode == LevelMode::Race;
  // Required exactly for race levels. In the other modes a block that is present is an error, so a
  // level that loads has race data only in LevelMode::Race.
  const Node race = r_.Member(root_, "race", isRace);
  if (!JsonReader::Present(race) || r_.failed()) return;
  if (!isRace) {
    r_.Fail(race, "only race levels (26..29) have one");
    return;
  }
  RaceData& data = level_.race.emplace();
  if (!r_.IsObject(race) || !r_.FieldWithin(race, "RacestopsCount", data.RacestopsCount, 1, 100) ||
      !r_.Field(race, "computerTrucks", data.computerTrucks) ||
      !r_.FieldWithin(race, "pace", data.pace, kMinRacePace, kMaxRacePace)) {
    return;
  }
  if (data.RacestopsCount < 1) r_.Fail(r_.Member(race, "RacestopsCount"), "a race needs at least one lap");
  if (data.computerTrucks < 1 || data.computerTrucks > 4) r_.Fail(r_.Member(race, "computerTrucks"), "must be 1..4");
  const Node grid = r_.Member(race, "grid");
  if (!JsonReader::Present(grid) || !r_.IsArray(grid)) return;
  EachElement(grid, [&](const Node& p) { ReadPose(p, data.grid.emplace_back()); });
  // With 3 trucks, 2 grid slots are an error. failed() is asked first, so that a grid cut short by
  // a bad pose is not counted.
  if (!r_.failed() && static_cast<int>(data.grid.size()) != data.computerTrucks) {
    r_.Fail(grid, "one slot per computer truck: " + std::to_string(data.computerTrucks) + " expected, got " +
                      std::to_string(data.grid.size()));
  }
  const Node chain = r_.Member(race, "chain");
  // Three points are the minimum here, where a traffic chain makes do with two.
  if (!JsonReader::Present(chain) || !r_.IsArray(chain, 3)) return;
  EachElement(chain, [&](const Node& p) { ReadPoint(p, data.chain.emplace_back()); }) && CheckLength(chain, data.chain);
}

void LevelParser::ReadPickup() {
  const Node n = r_.Member(root_, "pickup", false);
  if (!JsonReader::Present(n) || r_.failed()) return;
  PickupData& pickup = level_.pickup.emplace();
  if (!r_.IsObject(n) || !r_.Field(n, "stop", pickup.stop)) return;
  // Unlike in ReadStopIndex, -1 is refused: a pickup has to belong to a stop.
  if (pickup.stop < 0 || pickup.stop >= level_.totalStops()) {
    r_.Fail(r_.Member(n, "stop"), "no stop " + std::to_string(pickup.stop));
    return;
  }
  PoseField(n, "truck", pickup.truck) && PoseField(n, "trailer", pickup.trailer);
}

// With gate set, GateOpenAnimation must be present; otherwise the member is not read and its
// optional stays empty. Arrows may be absent in both cases.
bool LevelParser::ReadCheckPost(const Node& n, CheckPostData& out, bool gate) {
  if (!r_.IsObject(n) || !PoseField(n, "CheckPostPosition", out.CheckPostPosition)) return false;
  if (gate && !PoseField(n, "GateOpenAnimation", out.GateOpenAnimation.emplace())) return false;
  if (!PoseField(n, "Police1", out.Police1) || !PoseField(n, "PoliceCar", out.PoliceCar) ||
      !PoseField(n, "truckStoper", out.truckStoper)) {
    return false;
  }
  const Node arrows = r_.Member(n, "arrows", false);
  if (JsonReader::Present(arrows) && r_.IsArray(arrows)) {
    EachElement(arrows, [&](const Node& p) { ReadPose(p, out.arrows.emplace_back()); });
  }
  return !r_.failed();
}

void LevelParser::ReadCutScene() {
  const Node n = r_.Member(root_, "cutScene", false);
  if (!JsonReader::Present(n) || r_.failed()) return;
  CutSceneData& cut = level_.cutScene.emplace();
  if (!r_.IsObject(n) || !r_.Field(n, "kind", cut.kind)) return;
  if (!OneOf(kCutSceneKinds, cut.kind)) {
    r_.Fail(r_.Member(n, "kind"), "unknown cut-scene " + Quoted(cut.kind) + " (known: " + Listed(kCutSceneKinds) + ")");
    return;
  }
  r_.FieldWithin(n, "Move_speed", cut.Move_speed, 0.0f, 1000.0f);
  const Node anchors = r_.Member(n, "anchors");
  if (!JsonReader::Present(anchors) || !r_.IsObject(anchors)) return;
  // Names are not compared with a list; they become the keys that CutSceneData::Anchor looks up.
  // The node is built by hand so that an error still carries its place, as in
  // cutScene.anchors.tree.pos.
  for (const auto& [name, value] : anchors.json->items()) {
    if (!ReadPose({&value, anchors.path + "." + name}, cut.anchors[name])) return;
  }
}

// An absent list leaves missions empty. Within an entry both members are required, and the index
// may run from 0 to 100000.
void LevelParser::ReadMissions() {
  const Node missions = r_.Member(root_, "missions", false);
  if (!JsonReader::Present(missions) || !r_.IsArray(missions)) return;
  EachElement(missions, [&](const Node& n) {
    MissionData& m = level_.missions.emplace_back();
    r_.IsObject(n) && r_.FieldWithin(n, "index", m.index, 0, 100000) && r_.Field(n, "text", m.text);
  });
}

void LevelParser::ReadDecor() {
  const Node n = r_.Member(root_, "decor");
  if (!JsonReader::Present(n) || !r_.IsObject(n)) return;
  DecorData& d = level_.decor;
  // These four members are required. The value checks below run only after they were read, so
  // their messages concern what the file really says.
  if (!r_.Field(n, "textureSet", d.textureSet) || !r_.Field(n, "trees", d.trees) ||
      !r_.Field(n, "cliffSide", d.cliffSide) || !r_.Field(n, "buildings", d.buildings)) {
    return;
  }
  if (d.textureSet < -1 || d.textureSet > 3) r_.Fail(r_.Member(n, "textureSet"), "must be 0..3, or -1 for random");
  if (!OneOf(kCliffSides, d.cliffSide)) {
    r_.Fail(r_.Member(n, "cliffSide"), "must be one of " + Listed(kCliffSides));
  }
}

// ReadZones lets a zone go without a name, so a numbered tag that lacks one fails here: IsDecimal
// rejects an empty string.
void LevelParser::CheckZoneNames() {
  for (size_t i = 0; i < level_.zones.size() && !r_.failed(); ++i) {
    const ZoneData& z = level_.zones[i];
    if (OneOf(kNumberedTags, z.tag) && !IsDecimal(z.name)) {
      r_.Fail("zones[" + std::to_string(i) + "].name",
              "a " + Quoted(z.tag) + " zone is named by a number, got " + Quoted(z.name));
    }
  }
}

// Every stop, zone and respawn trigger must lie on some road: within its width plus a margin.
void LevelParser::CheckOnRoads() {
  // After an error the route may lack points, so no RoutePath is built from it.
  if (r_.failed()) return;
  roads_.emplace_back(RoutePath(level_.route), level_.route.width);
  for (const RoutePolyline& street : level_.streets) roads_.emplace_back(RoutePath(street), street.width);
  for (size_t i = 0; i < level_.stops.size(); ++i) {
    const StopData& stop = level_.stops[i];
    const std::string path = "stops[" + std::to_string(i) + "]";
    CheckOnRoad(path, stop.mark.pos);
    for (size_t j = 0; j < stop.respawn.size(); ++j) {
      CheckOnRoad(path + ".respawn[" + std::to_string(j) + "]", stop.respawn[j].pos);
    }
  }
  for (size_t i = 0; i < level_.zones.size(); ++i) CheckOnRoad("zones[" + std::to_string(i) + "]", level_.zones[i].pose.pos);
}

void LevelParser::CheckOnRoad(const std::string& path, const glm::vec3& p) {
  if (r_.failed()) return;
  float nearest = std::numeric_limits<float>::infinity();
  float allowed = 0.0f;
  for (const auto& [road, width] : roads_) {
    const float d = road.Nearest(p).distance;
    // One road within reach is enough, so the first match ends the search. The distance runs from
    // the centre line and is compared with the full width plus kOffRouteMargin.
    if (d <= width + kOffRouteMargin) return;
    if (d - width < nearest - allowed) {
      nearest = d;
      allowed = width + kOffRouteMargin;
    }
  }
  r_.Fail(path, "off the road: " + Metres(nearest) + " from the nearest centre line, at most " + Metres(allowed));
}

// The folder is left out, so an error starts with level07.json and not with the full path.
std::string FileLabel(const std::filesystem::path& path) { return path.filename().string(); }

}  // namespace

// ----------------------------------------------------------------------------------- loading

LevelMode ModeForIndex(int index) {
  // Callers have to check the range first, as ReadHeader does. The tests below go upwards and
  // their order matters: the City test relies on mountain levels having returned already.
  assert(index >= 0 && index < kLevelCount && "ModeForIndex needs a level index 0..29");
  if (index <= level::kLastMountainLevel) return LevelMode::Mountain;
  if (index <= level::kLastCityLevel) return LevelMode::City;
  if (index == level::kFreeDrivingLevel) return LevelMode::Free;
  return LevelMode::Race;
}

const char* ModeName(LevelMode mode) {
  switch (mode) {
    case LevelMode::Mountain: return "mountain";
    case LevelMode::City: return "city";
    case LevelMode::Free: return "free";
    case LevelMode::Race: return "race";
  }
  // Reached only by a value outside the four enumerators.
  return "?";
}

// Returns null when the file gave no such anchor. The pointer leads into anchors and lasts as long
// as that entry.
const Pose* CutSceneData::Anchor(const std::string& childName) const {
  const auto it = anchors.find(childName);
  return it == anchors.end() ? nullptr : &it->second;
}

// Keeps the order of the file. The pointers lead into zones, so they go stale when the LevelData
// is destroyed or its zones change.
std::vector<const ZoneData*> LevelData::ZonesTagged(std::string_view tag) const {
  std::vector<const ZoneData*> out;
  for (const ZoneData& z : zones) {
    if (z.tag == tag) out.push_back(&z);
  }
  return out;
}

bool IsZoneTag(std::string_view tag) { return OneOf(kStopZoneTags, tag) || OneOf(kOtherZoneTags, tag); }

// The hub counts as a stop tag though IsZoneTag rejects it, so neither test can stand in for the
// other.
bool IsStopTag(std::string_view tag) { return OneOf(kStopZoneTags, tag) || tag == kFreeModeHub; }

// Touches no file and logs nothing, so text from elsewhere can be parsed and the caller decides
// what happens to the error.
LevelLoad ParseLevelJson(std::string_view text, std::string_view fileName) {
  const std::string label(fileName);
  std::string syntaxError;
  const std::optional<json> parsed = JsonReader::ParseText(text, label, syntaxError);
  if (!parsed) return {std::nullopt, syntaxError};
  const json& root = *parsed;
  LevelParser parser(root);
  std::optional<LevelData> level = parser.Parse();
  if (!level) return {std::nullopt, label + ": " + parser.error()};
  return {std::move(level), {}};
}

LevelLoad LoadLevelFile(const std::filesystem::path& path) {
  LevelLoad result;
  std::error_code ec;
  // The error_code form does not throw; a missing path or a folder gives false and ends here.
  if (!std::filesystem::is_regular_file(path, ec)) {
    result.error = FileLabel(path) + ": no such level file (" + path.string() + ")";
  } else {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A stream that failed to open is neither good nor at its end, so it is caught here rather
    // than parsed as empty text.
    if (!in.good() && !in.eof()) {
      result.error = FileLabel(path) + ": cannot read " + path.string();
    } else {
      result = ParseLevelJson(text.str(), FileLabel(path));
    }
  }
  // Syntax and field errors are logged here, which is why LoadLevelData logs only the two errors
  // it makes itself.
  if (!result) Log::Error(result.error);
  return result;
}

// The number is padded to two digits: 7 gives level07.json and 12 gives level12.json. DataRoot()
// is asked on each call, so a changed root takes effect at once.
std::filesystem::path LevelFilePath(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "level%02d.json", index);
  return DataRoot() / "levels" / name;
}

LevelLoad LoadLevelData(int index) {
  if (index < 0 || index >= kLevelCount) {
    LevelLoad bad{std::nullopt, "level " + std::to_string(index) + ": no such level (0..29)"};
    Log::Error(bad.error);
    return bad;
  }
  LevelLoad result = LoadLevelFile(LevelFilePath(index));
  // Catches a file stored under another level's number: level07.json holding index 8 is rejected.
  // The level is reset so that the result carries the error and no data.
  if (result && result.level->index != index) {
    result.error = FileLabel(LevelFilePath(index)) + ": index: " + std::to_string(result.level->index) +
                   " in the file of level " + std::to_string(index);
    result.level.reset();
    Log::Error(result.error);
  }
  return result;
}

}  // namespace fh::content
