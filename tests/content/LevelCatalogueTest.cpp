// The thirty level files against the game's catalogue: modes, pickups, gates, sharp turns,
// cut-scenes, races, the free map and the traffic chains the waypoint rules expect.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "LevelTestData.h"

namespace fh::content {
namespace {

using test::Level;

// This is the union of the level sets in the cut-scene test's kinds table. A level added here
// needs a place there too, or its kind and anchors go unchecked.
const std::set<int> kCutSceneLevels = {0, 1, 2, 4, 5, 16, 17, 18};
// Level 25 has a pickup as well but stays out of this set, because its only stop is tagged
// FreeMode and not AttachTanker.
const std::set<int> kPickupLevels = {15, 18, 20};

// Stops and zones both carry tags, and the same tag can sit on either: CityGate is a stop on level
// 22 and a zone on the other gated levels. Looking in one list alone would miss some uses.
std::set<std::string> TagsUsed(const LevelData& level) {
  std::set<std::string> tags;
  for (const StopData& s : level.stops) tags.insert(s.tag);
  for (const ZoneData& z : level.zones) tags.insert(z.tag);
  return tags;
}

bool Uses(const LevelData& level, const std::string& tag) { return TagsUsed(level).count(tag) > 0; }

// Distance along the main route of the route point nearest to p. Sideways offset is dropped, so
// two objects on opposite sides of the road can be compared for driving order.
float Along(const LevelData& level, const glm::vec3& p) { return RoutePath(level.route).Nearest(p).s; }

// Modes follow the index: 0 to 14 mountain, 15 to 24 city, 25 free, 26 and up race. The load is
// asserted first because the later checks read through load.level.
TEST(LevelCatalogueTest, EveryLevelFileLoadsAndMatchesTheCatalogueMode) {
  for (int i = 0; i < kLevelCount; ++i) {
    const LevelLoad& load = test::AllLoads()[static_cast<size_t>(i)];
    ASSERT_TRUE(load) << load.error;
    EXPECT_EQ(load.level->index, i);
    const LevelMode expected = i <= 14 ? LevelMode::Mountain : i <= 24 ? LevelMode::City
                               : i == 25 ? LevelMode::Free : LevelMode::Race;
    EXPECT_EQ(load.level->mode, expected) << "level " << i;
    EXPECT_GT(load.level->Objective.size(), 40u) << "level " << i << ": the objective should be a real sentence";
  }
}

// Gathers the tags of all levels into one set, then looks up each expected tag, so a tag dropped
// from its last level is caught here.
TEST(LevelCatalogueTest, EveryZoneTagIsUsedSomewhere) {
  std::set<std::string> used;
  for (int i = 0; i < kLevelCount; ++i) {
    ASSERT_NE(Level(i), nullptr);
    for (const std::string& tag : TagsUsed(*Level(i))) used.insert(tag);
  }
  for (const char* tag : {"Refinery", "FuelPump", "NewRefinery", "NewFuelPump", "CityGate", "TunnalS", "TunnalE",
                          "RainCollider", "RaincolliderEnd", "AttachTanker", "CutScene", "SharpTurn", "RaceFinish",
                          "tankergaurage", "FMM", "FMMC", "WrongWay", "counter", "CraneScene"}) {
    EXPECT_TRUE(used.count(tag)) << tag << " is used by no level";
  }
}

// The truck's spot and yaw are fixed numbers, so moving the road in a level file without keeping
// it under that spot fails here.
TEST(LevelCatalogueTest, PickupLevelsPlaceTheTruckAtItsFixedSpotOnTheRoute) {
  struct Case {
    int level;
    glm::vec3 truck;
    float yaw;
  };
  const Case cases[] = {
      {15, {-4009.0f, -16.5f, 3217.0f}, 0.0f},
      {18, {-2484.854f, -17.14881f, 5934.367f}, 0.0f},
      {20, {-4001.17f, -3.48f, 13479.61f}, -92.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const LevelData* level = Level(c.level);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->pickup);
    const PickupData& pickup = *level->pickup;
    EXPECT_LT(glm::distance(pickup.truck.pos, c.truck), 1e-3f);
    EXPECT_FLOAT_EQ(pickup.truck.yaw, c.yaw);
    ASSERT_EQ(pickup.stop, 0);
    EXPECT_EQ(level->stops[0].tag, "AttachTanker");
    // The road runs through the spot in the truck's heading, and the truck arrives from behind:
    // through the pickup zone first, then up to the parked tanker.
    const RoutePath route(level->route);
    const RouteHit hit = route.Nearest(c.truck);
    EXPECT_LT(hit.distance, 0.05f);
    // The remainder folds the difference into -180 to 180, so headings a full turn apart count as
    // equal: 268 against -92 differs by 360, which becomes 0.
    EXPECT_NEAR(std::remainder(route.YawAt(hit.s) - c.yaw, 360.0f), 0.0f, 1.0f);
    const float tanker = route.Nearest(pickup.trailer.pos).s;
    const float zone = route.Nearest(level->stops[0].mark.pos).s;
    EXPECT_NEAR(hit.s - tanker, 9.5f, 0.5f);
    // Half the zone's length is added to its centre to get its far edge. With the centre at 100
    // and a length of 10 the edge is at 105, so the tanker must be beyond 111.
    EXPECT_LT(zone + level->stops[0].size.z / 2.0f, tanker - 6.0f) << "the zone must end before the tanker";
    // The trailer garage comes after the pickup, so it swaps a tanker that is hitched.
    const auto garages = level->ZonesTagged("tankergaurage");
    ASSERT_EQ(garages.size(), 1u);
    EXPECT_GT(route.Nearest(garages[0]->pose.pos).s, hit.s);
  }
  // The reverse check: no level outside the pickup set may carry the tag, on a stop or on a zone.
  for (int i = 0; i < kLevelCount; ++i) {
    if (kPickupLevels.count(i) == 0) {
      EXPECT_FALSE(Uses(*Level(i), "AttachTanker")) << "level " << i;
    }
  }
}

TEST(LevelCatalogueTest, CityGatesGuardLevels17To24AndLevel22EndsAtItsGate) {
  for (int i = 0; i < kLevelCount; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const LevelData& level = *Level(i);
    const bool gated = i >= 17 && i <= 24;
    EXPECT_EQ(level.gate.has_value(), gated);
    EXPECT_EQ(Uses(level, "CityGate"), gated);
    if (!gated) continue;
    ASSERT_TRUE(level.gate->GateOpenAnimation);
    // On level 22 the tag sits on the last stop and not on a zone, so this pointer is null there
    // and the gate's position is taken from the stop.
    const ZoneData* zone = level.ZonesTagged("CityGate").empty() ? nullptr : level.ZonesTagged("CityGate")[0];
    const glm::vec3 gatePos = i == 22 ? level.stops.back().mark.pos : zone->pose.pos;
    if (i == 22) {
      EXPECT_EQ(level.stops.back().tag, "CityGate") << "the gate is the level's last stop";
      EXPECT_EQ(zone, nullptr);
    } else {
      ASSERT_NE(zone, nullptr);
      EXPECT_EQ(zone->stop, -1) << "the gate belongs to the city section, live all level";
    }
    // The truck is parked just past the zone, in front of the barrier and the gate.
    const float s = Along(level, gatePos);
    // Along the route the order is tag position, check post, truck stopper, gate. The first steps
    // are strict, while the gate may share the stopper's position.
    EXPECT_GT(Along(level, level.gate->CheckPostPosition.pos), s);
    EXPECT_GT(Along(level, level.gate->truckStoper.pos), Along(level, level.gate->CheckPostPosition.pos));
    EXPECT_GE(Along(level, level.gate->GateOpenAnimation->pos), Along(level, level.gate->truckStoper.pos));
  }
}

TEST(LevelCatalogueTest, SharpTurnsOn2And5WaitInsideStop2BeforeABend) {
  for (int i = 0; i < kLevelCount; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const LevelData& level = *Level(i);
    const bool sharp = i == 2 || i == 5;
    EXPECT_EQ(level.sharpTurn.has_value(), sharp);
    const auto zones = level.ZonesTagged("SharpTurn");
    ASSERT_EQ(zones.size(), sharp ? 1u : 0u);
    if (!sharp) continue;
    // The game finds the post under stop " (2)", so the zone is live on the way to the third stop.
    EXPECT_EQ(zones[0]->stop, 2);
    const float s = Along(level, zones[0]->pose.pos);
    // Stop indices count from 0, so the zone must lie between the second stop and the third, the
    // stretch driven while stop 2 is the target.
    EXPECT_GT(s, Along(level, level.stops[1].mark.pos));
    EXPECT_LT(s, Along(level, level.stops[2].mark.pos));
    EXPECT_FALSE(level.sharpTurn->arrows.empty());
    // Unlike a city gate, which must have this pose, a sharp turn must leave it unset.
    EXPECT_FALSE(level.sharpTurn->GateOpenAnimation);
  }
}

// Every cut-scene level has exactly one CutScene zone together with its cut-scene data, and other
// levels have neither. The zone's stop is -1, so it is not tied to a single stop.
TEST(LevelCatalogueTest, CutScenesAreOnExactlyTheirLevelsWithTheirAnchors) {
  struct Kind {
    const char* name;
    std::set<int> levels;
    std::vector<std::string> anchors;
  };
  const Kind kinds[] = {
      {"animals", {0, 4, 17}, {"MovingObj", "MoveTowords", "CamPos"}},
      {"rocks", {1, 5, 18}, {"MovingObj", "MoveTowords", "CamPos", "Stones", "Stones onroad"}},
      {"tree", {2}, {"MovingObj", "MoveTowords", "CamPos", "tree", "Storm", "Arrows"}},
      {"crash", {16}, {"MovingObj", "MoveTowords", "CamPos", "tree", "Storm", "CamNewPos", "Smoke", "After"}},
  };
  for (int i = 0; i < kLevelCount; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const LevelData& level = *Level(i);
    const bool has = kCutSceneLevels.count(i) > 0;
    EXPECT_EQ(level.ZonesTagged("CutScene").size(), has ? 1u : 0u);
    ASSERT_EQ(level.cutScene.has_value(), has);
    if (!has) continue;
    EXPECT_EQ(level.ZonesTagged("CutScene")[0]->stop, -1);
    for (const Kind& kind : kinds) {
      // The level sets of the kinds don't overlap, so one row applies to each level that gets
      // here.
      if (kind.levels.count(i) == 0) continue;
      EXPECT_EQ(level.cutScene->kind, kind.name);
      for (const std::string& anchor : kind.anchors) {
        const Pose* p = level.cutScene->Anchor(anchor);
        ASSERT_NE(p, nullptr) << anchor;
        // The distance is taken to the main route only; side streets don't count.
        EXPECT_LT(RoutePath(level.route).Nearest(p->pos).distance, 60.0f) << anchor << " is far from the road";
      }
    }
  }
}

TEST(LevelCatalogueTest, RacesAreClosedCircuitsWithRivalsBehindTheFinishLine) {
  for (int i = 26; i < kLevelCount; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const LevelData& level = *Level(i);
    ASSERT_TRUE(level.race);
    const RaceData& race = *level.race;
    const RoutePath route(level.route);
    EXPECT_TRUE(level.route.closed);
    EXPECT_GE(route.Length(), 1500.0f);
    EXPECT_LE(route.Length(), 3000.0f);
    // The number of rivals grows with the level: one on 26, up to four on 29.
    EXPECT_EQ(race.computerTrucks, i - 25);
    EXPECT_GE(race.RacestopsCount, 2);
    ASSERT_EQ(level.stops.size(), 1u);
    EXPECT_EQ(level.stops[0].tag, "RaceFinish");
    // Arc lengths measured forward from the finish line: the player starts just past it, the
    // rivals at the end of the lap, so each of them crosses the line once at the start.
    const float line = route.Nearest(level.stops[0].mark.pos).s;
    // Adding the lap length before fmod keeps the value from going negative for points short of
    // the line. On a lap of 2000 with the line at 100, a point at 120 gives 20 and a point at 50
    // gives 1950.
    auto ahead = [&](const glm::vec3& p) { return std::fmod(route.Nearest(p).s - line + route.Length(), route.Length()); };
    EXPECT_LT(ahead(level.start.pos), 30.0f);
    // A slot must fall in the last 60 of the lap, which is just behind the line.
    for (const Pose& slot : race.grid) EXPECT_GT(ahead(slot.pos), route.Length() - 60.0f);
    // Counting triggers and wrong-way zones are numbered in driving order from 0.
    for (const char* tag : {"counter", "WrongWay"}) {
      const auto zones = level.ZonesTagged(tag);
      ASSERT_GE(zones.size(), 4u) << tag;
      // The list order, the names and the driving order must all agree, so zone k is named k and
      // lies farther round the lap than zone k - 1.
      for (size_t k = 0; k < zones.size(); ++k) {
        EXPECT_EQ(zones[k]->name, std::to_string(k)) << tag;
        if (k > 0) {
          EXPECT_GT(ahead(zones[k]->pose.pos), ahead(zones[k - 1]->pose.pos)) << tag << " " << k;
        }
      }
    }
    EXPECT_GE(race.chain.size(), 50u);
  }
}

// A mission is tied to its zones by name: mission 2 needs exactly one FMM zone and one FMMC zone
// named "2". The count catches both a missing zone and a duplicate.
TEST(LevelCatalogueTest, TheFreeMapOffersNumberedMissionsOnALoopedNetwork) {
  const LevelData& level = *Level(25);
  EXPECT_TRUE(level.route.closed);
  EXPECT_GE(level.streets.size(), 2u);
  ASSERT_EQ(level.stops.size(), 1u);
  EXPECT_EQ(level.stops[0].tag, "FreeMode");
  EXPECT_GE(level.stops[0].respawn.size(), 6u);
  ASSERT_TRUE(level.pickup);
  EXPECT_EQ(level.pickup->stop, 0);
  ASSERT_GE(level.missions.size(), 3u);
  for (size_t m = 0; m < level.missions.size(); ++m) {
    EXPECT_EQ(level.missions[m].index, static_cast<int>(m));
    for (const char* tag : {"FMM", "FMMC"}) {
      int count = 0;
      for (const ZoneData* z : level.ZonesTagged(tag)) {
        if (z->name == std::to_string(m)) {
          ++count;
          EXPECT_EQ(z->stop, 0) << "offers and mission ends live under the free-driving stop";
        }
      }
      EXPECT_EQ(count, 1) << tag << " of mission " << m;
    }
  }
  EXPECT_FALSE(level.ZonesTagged("WrongWay").empty());
  // Traffic vehicles start at waypoints 0, 8, 16, ...
  ASSERT_EQ(level.traffic.size(), 1u);
  // The last vehicle starts at waypoint 8 * (vehicles - 1), and the chain needs one point more
  // than that index. Five vehicles start at 0, 8, 16, 24 and 32, so they need 33 points.
  EXPECT_GE(level.traffic[0].points.size(), static_cast<size_t>(8 * (level.traffic[0].vehicles - 1) + 1));
}

TEST(LevelCatalogueTest, TrafficChainsAreLongEnoughForTheLevelLoopRules) {
  struct Case {
    int level;
    size_t waypoints;  // the highest waypoint a loop rule names, plus one
  };
  // Only the first traffic chain of each level is measured. A count of 73 means that waypoint 72
  // must exist.
  for (const Case& c : {Case{0, 73}, Case{1, 73}, Case{15, 40}, Case{16, 86}, Case{19, 116}}) {
    const LevelData& level = *Level(c.level);
    ASSERT_FALSE(level.traffic.empty()) << "level " << c.level;
    EXPECT_GE(level.traffic[0].points.size(), c.waypoints) << "level " << c.level;
  }
  // On level 16 a vehicle near waypoint 41 is put at 43 and heads for 42, so 42 is where 43 is.
  EXPECT_LT(glm::distance(Level(16)->traffic[0].points[42], Level(16)->traffic[0].points[43]), 1.0f);
}

// A point is on a road when it lies within half the width of the main route or of any side street,
// so a road 8 wide accepts points up to 4 from its centre line.
TEST(LevelCatalogueTest, EveryWaypointAndRespawnTriggerIsOnARoad) {
  for (int i = 0; i < kLevelCount; ++i) {
    const LevelData& level = *Level(i);
    // The paths are built once per level, because every waypoint and respawn pose is then tested
    // against them.
    std::vector<std::pair<RoutePath, float>> roads{{RoutePath(level.route), level.route.width}};
    for (const RoutePolyline& st : level.streets) roads.emplace_back(RoutePath(st), st.width);
    auto onRoad = [&](const glm::vec3& p) {
      for (const auto& [road, width] : roads) {
        if (road.Nearest(p).distance <= width / 2.0f) return true;
      }
      return false;
    };
    for (size_t c = 0; c < level.traffic.size(); ++c) {
      for (size_t k = 0; k < level.traffic[c].points.size(); ++k) {
        ASSERT_TRUE(onRoad(level.traffic[c].points[k])) << "level " << i << " traffic[" << c << "][" << k << "]";
      }
    }
    for (const StopData& stop : level.stops) {
      for (const Pose& p : stop.respawn) ASSERT_TRUE(onRoad(p.pos)) << "level " << i << " respawn";
    }
    // Races are exempt; on other levels the first stop must offer at least one respawn pose.
    if (level.mode != LevelMode::Race) {
      EXPECT_FALSE(level.stops[0].respawn.empty()) << "level " << i;
    }
  }
}

}  // namespace
}  // namespace fh::content
