#pragma once
// The per-level data of data/levels/levelNN.json: clock, bonus, objective, route, stops, zones,
// traffic, race set-up and the anchors of gates, cut-scenes and tanker pickups. The world builder
// makes the level from it and the autopilot drives its route. Format: data/levels/README.md.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "level/LevelCatalogue.h"

namespace fh::content {

using level::kLevelCount;

enum class LevelMode { Mountain, City, Free, Race };

// The catalogue: 0..14 Mountain, 15..24 City, 25 free driving, 26..29 Race.
LevelMode ModeForIndex(int index);
const char* ModeName(LevelMode mode);  // "mountain", "city", "free", "race"

// A position with a heading. yaw in degrees about +Y; 0 faces +Z, positive turns towards +X.
struct Pose {
  glm::vec3 pos{0.0f};
  float yaw = 0.0f;
};

// A road centre line. Points are on the road surface, in driving order.
struct RoutePolyline {
  std::string name;  // empty for the main route
  float width = 0.0f;  // metres, kerb to kerb
  bool closed = false;  // the last point joins the first (race circuits, the free map's ring)
  std::vector<glm::vec3> points;
};

// A building the world builder puts beside a stop or zone: "refinery", "fuelStation",
// "docsOffice", "tankerGarage", "crane". Its pose faces the road.
struct BuildingData {
  std::string model;
  Pose pose;
};

// One stop of GameManager.stops. Its trigger zone is a box centred on `mark`; the zone's pose is
// also where the parking sequences put the truck.
struct StopData {
  std::string tag;  // the zone tag: "Refinery", "FuelPump", ...; "FreeMode" for level 25's hub
  Pose mark;
  glm::vec3 size{0.0f};  // box, metres: x across the road, y up, z along the road
  std::optional<BuildingData> building;
  std::vector<Pose> respawn;  // the stop's "ReSpawn_Triggers", in driving order
};

// A trigger zone that is not a stop (tunnels, rain, cut-scene, gates, offers, wrong way, ...).
struct ZoneData {
  std::string tag;
  std::string name;  // the object name; a decimal number for "FMM", "FMMC", "WrongWay", "counter"
  Pose pose;
  glm::vec3 size{0.0f};
  int stop = -1;  // the stop holding the zone (live only while it is current); -1: the level itself
  std::optional<BuildingData> building;
};

// A TraficTrigger: the chain's vehicle appears when the truck is within TriggerDistance of pos.
struct TrafficTrigger {
  glm::vec3 pos{0.0f};
  float TriggerDistance = 0.0f;  // metres
};

// A waypoint chain and the vehicles of one trafficController that drive it.
struct TrafficChain {
  int vehicles = 0;
  std::vector<glm::vec3> points;  // waypoints, in the lane, in driving order
  int stop = -1;  // the stop whose controller drives it; -1: the level's controller
  std::optional<TrafficTrigger> trigger;
};

struct RaceData {
  int RacestopsCount = 0;  // laps
  int computerTrucks = 0;  // 1..4: Car1..Car4
  float pace = 0;          // m/s: the speed the computer trucks aim for
  std::vector<Pose> grid;  // start slots of the computer trucks, behind the finish line
  std::vector<glm::vec3> chain;  // the computer trucks' waypoint chain, one lap
};

// The tanker pickup: where the tanker waits and where the truck stands once it is hitched.
struct PickupData {
  int stop = 0;  // the pickup stop
  Pose truck;
  Pose trailer;
};

// A police post: the city gate (17..24) or the sharp-turn checkpoint (2 and 5). Names are the
// children the game looks up.
struct CheckPostData {
  Pose CheckPostPosition;  // where the truck is parked
  std::optional<Pose> GateOpenAnimation;  // gates only
  Pose Police1;
  Pose PoliceCar;
  Pose truckStoper;
  std::vector<Pose> arrows;  // sharp turns only: chevrons along the bend, facing the driver
};

// "animals", "rocks", "tree" or "crash", with the poses of the "CutScene" children by name
// ("MovingObj", "MoveTowords", "CamPos", "Stones", "Stones onroad", "tree", "Storm", ...).
struct CutSceneData {
  std::string kind;
  float Move_speed = 0.0f;  // metres per second
  std::map<std::string, Pose> anchors;

  const Pose* Anchor(const std::string& childName) const;  // null when absent
};

struct MissionData {
  int index = 0;  // the name of its "FMM" and "FMMC" zones
  std::string text;
};

// Hints for the world builder.
struct DecorData {
  int textureSet = -1;  // 0..3, or -1: chosen at random when the level starts
  float trees = 0.0f;  // density 0..1
  std::string cliffSide;  // "left", "right" or "none": where the hillside rises
  float buildings = 0.0f;  // density 0..1
};

struct LevelData {
  int index = 0;
  LevelMode mode = LevelMode::Mountain;
  float levelTimer = 0.0f;  // seconds
  float levelBonus = 0.0f;
  std::string Objective;
  Pose start;
  RoutePolyline route;
  std::vector<RoutePolyline> streets;  // further roads of city and free maps
  std::vector<StopData> stops;
  std::vector<ZoneData> zones;
  std::vector<TrafficChain> traffic;
  std::optional<RaceData> race;
  std::optional<PickupData> pickup;
  std::optional<CheckPostData> gate;
  std::optional<CheckPostData> sharpTurn;
  std::optional<CutSceneData> cutScene;
  std::vector<MissionData> missions;
  DecorData decor;

  int totalStops() const { return static_cast<int>(stops.size()); }
  std::vector<const ZoneData*> ZonesTagged(std::string_view tag) const;
};

// Either the level or one message naming the file and the field, e.g.
// "level07.json: stops[2].tag: unknown zone tag \"Refinary\"".
struct LevelLoad {
  std::optional<LevelData> level;
  std::string error;

  explicit operator bool() const { return level.has_value(); }
};

// Zones may be this far beyond a road's width from its centre line (metres).
inline constexpr float kOffRouteMargin = 6.0f;

// The world's limits, checked on load so that no number in a file can stall or break the build.
inline constexpr float kWorldHalfExtent = 50000.0f;  // |x| and |z| of every position, metres
inline constexpr float kWorldMaxHeight = 2000.0f;    // |y|, metres
inline constexpr float kMaxZoneSize = 2000.0f;       // each side of a zone's box, metres
inline constexpr float kMaxRoadWidth = 100.0f;       // metres
inline constexpr float kMaxRoadLength = 100000.0f;   // one road's centre line, metres
inline constexpr float kMaxYaw = 3600.0f;            // degrees either way
inline constexpr float kMaxLevelTimer = 86400.0f;    // seconds
inline constexpr int kMaxVehiclesPerChain = 64;
inline constexpr size_t kMaxListEntries = 10000;     // points of a road, zones, ...

bool IsZoneTag(std::string_view tag);
bool IsStopTag(std::string_view tag);

// Reads data/levels/levelNN.json from DataRoot() and checks that it is level `index`.
LevelLoad LoadLevelData(int index);
// Reads and checks one level file. A failure is logged once, naming the file.
LevelLoad LoadLevelFile(const std::filesystem::path& path);
// Checks level JSON text; `fileName` only labels the messages. Does not log.
LevelLoad ParseLevelJson(std::string_view text, std::string_view fileName);

std::filesystem::path LevelFilePath(int index);

}  // namespace fh::content
