/*
 * Builds a level's whole world from its data, as one tree of scene objects under a single root.
 * The order of the build carries the logic: the road network comes first, the terrain profile is
 * made from it, and the yards under the buildings are pressed into that profile before the terrain
 * is generated. Roadside furniture, city blocks and vegetation then work from the finished
 * terrain, with spots reserved before anything is scattered. Buildings and hazards come last,
 * because they need the final ground height. One list of placements drives the yards, the
 * vegetation reservations and the buildings, so the three agree.
 */
#include "content/world/LevelWorld.h"

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "content/world/CityBlocks.h"
#include "content/world/Hazards.h"
#include "content/world/RoadNetwork.h"
#include "content/world/RoadRows.h"
#include "content/world/Roadside.h"
#include "content/world/StopBuildings.h"
#include "content/world/TerrainBuilder.h"
#include "content/world/TerrainProfile.h"
#include "content/world/Tunnels.h"
#include "content/world/Vegetation.h"
#include "content/world/WorldMaterials.h"
#include "content/world/WorldSky.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "traffic/TrafficNames.h"
#include "truck/ZoneTags.h"

namespace fh::content {
namespace {

// Yard sizes of the stop buildings, metres: across the road's direction and back from the road.
struct Yard {
  float width, depth;
};

Yard YardFor(const std::string& model) {
  if (model == "pickupDepot") return {28.0f, 26.0f};
  if (model == "grandstand") return {48.0f, 24.0f};
  if (model == "refinery") return {64.0f, 46.0f};
  if (model == "fuelStation") return {44.0f, 30.0f};
  if (model == "docsOffice") return {30.0f, 22.0f};
  if (model == "tankerGarage") return {46.0f, 36.0f};
  if (model == "crane") return {26.0f, 26.0f};
  // Any model not named above gets this yard, the smallest of them, so a new large building needs
  // a line of its own.
  return {24.0f, 20.0f};
}

// A flat yard from the road edge back under a building.
void AddYard(TerrainProfile& profile, const RoadNetwork& roads, const BuildingData& building) {
  const glm::vec2 at(building.pose.pos.x, building.pose.pos.z);
  // With no road within 80 m there is nothing to level towards, and the building gets no yard.
  const RoadHit hit = roads.Nearest(at, 80.0f);
  if (!hit) return;
  // Distance from the building's origin to the road's near edge. It is clamped to zero for a
  // building whose origin lies on the road itself.
  const float edge = std::max(hit.distance - roads.line(hit.line).width * 0.5f, 0.0f);
  const glm::vec2 toRoad =
      hit.distance > 1e-3f ? (glm::vec2(hit.point.x, hit.point.z) - at) / hit.distance : glm::vec2(0, 1);
  const Yard yard = YardFor(building.model);
  // The yard runs from the road edge to `back` metres behind the building's origin. A refinery 30
  // m from the centre of a 10 m road has edge 25 and back 46 - 25 = 21, so the pad's centre shifts
  // (25 - 21) / 2 = 2 m towards the road and its half depth is 23 m.
  const float back = yard.depth - edge;
  profile.AddPad(FlatPad(at + toRoad * ((edge - back) * 0.5f), glm::degrees(std::atan2(toRoad.x, toRoad.y)),
                         {yard.width * 0.5f, (edge + back) * 0.5f}, hit.point.y - 0.05f));
}

// A building the world puts somewhere: from the data (stops, zones) or derived (pickup depot,
// race dressing).
struct Placement {
  std::string model;
  Pose pose;
  Transform* parent = nullptr;
  std::string name;
};

// Yaw 0 looks along +Z and yaw 90 along +X, which matches the atan2(x, z) used for the yards.
glm::vec3 Forward(float yaw) { return {std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw))}; }
glm::vec3 Right(float yaw) { return {std::cos(glm::radians(yaw)), 0.0f, -std::sin(glm::radians(yaw))}; }

// Beside the road at a pose, `edge` metres beyond its right edge, facing it.
Pose Beside(const Pose& at, float roadWidth, float edge, float along = 0.0f) {
  Pose p;
  p.pos = at.pos + Right(at.yaw) * (roadWidth * 0.5f + edge) + Forward(at.yaw) * along;
  // Forward at yaw - 90 is exactly the opposite of Right at yaw, so the thing placed looks back at
  // the road.
  p.yaw = at.yaw - 90.0f;
  return p;
}

// Places the game puts its own things: police posts, gates, cut-scene props, pickups.
std::vector<glm::vec3> ReservedSpots(const LevelData& data) {
  std::vector<glm::vec3> out;
  // Both posts are optional, so each is tested before it is dereferenced. A level with neither
  // adds nothing here.
  for (const auto* post : {&data.gate, &data.sharpTurn}) {
    if (!*post) continue;
    const CheckPostData& c = **post;
    out.insert(out.end(), {c.CheckPostPosition.pos, c.Police1.pos, c.PoliceCar.pos, c.truckStoper.pos});
    if (c.GateOpenAnimation) out.push_back(c.GateOpenAnimation->pos);
    for (const Pose& a : c.arrows) out.push_back(a.pos);
  }
  if (data.cutScene)
    for (const auto& [name, pose] : data.cutScene->anchors) out.push_back(pose.pos);
  if (data.pickup) out.insert(out.end(), {data.pickup->truck.pos, data.pickup->trailer.pos});
  out.push_back(data.start.pos);
  return out;
}

SceneObject* Group(Transform* parent, const char* name) {
  SceneObject* g = SceneObject::Create(name);
  g->transform()->SetParent(parent, false);
  return g;
}

// The stops' holders under `stops` and every building to put up, in order.
std::vector<Placement> CollectPlacements(const LevelData& data, Transform* stops, Transform* zones) {
  // The holder is made even for a stop without a building, so the holders under `stops` keep the
  // same indices as data.stops. One stop can yield several placements, since the building and the
  // two tag tests are independent.
  std::vector<Placement> placements;
  for (size_t i = 0; i < data.stops.size(); ++i) {
    const StopData& stop = data.stops[i];
    SceneObject* holder = Group(stops, ("Stop " + std::to_string(i) + " " + stop.tag).c_str());
    if (stop.building) placements.push_back({stop.building->model, stop.building->pose, holder->transform(), ""});
    if (stop.tag == zones::kAttachTanker)
      placements.push_back({"pickupDepot", Beside(stop.mark, data.route.width, 14.0f), holder->transform(), ""});
    if (stop.tag == traffic::kRaceFinishTag) {
      placements.push_back({"finishGantry", stop.mark, holder->transform(), ""});
      placements.push_back({"grandstand", Beside(stop.mark, data.route.width, 16.0f, 40.0f), holder->transform(), ""});
      // The left stand reuses Beside with a negative edge: width / 2 - width - 16 is -(width / 2 +
      // 16), which is 16 m beyond the left edge. Beside would leave it facing away from the road,
      // hence the half turn that follows.
      Pose left = Beside(stop.mark, data.route.width, -data.route.width - 16.0f, -10.0f);
      left.yaw += 180.0f;
      placements.push_back({"grandstand", left, holder->transform(), ""});
    }
  }
  for (const ZoneData& zone : data.zones)
    if (zone.building)
      placements.push_back({zone.building->model, zone.building->pose, zones,
                            "Zone " + zone.tag + (zone.name.empty() ? "" : " " + zone.name)});
  return placements;
}

void PlaceBuildings(const std::vector<Placement>& placements, const TerrainBuilder& terrain, float roadWidth) {
  for (const Placement& p : placements) {
    SceneObject* building = p.model == "pickupDepot"    ? BuildPickupDepot()
                           : p.model == "grandstand"   ? BuildGrandstand(40.0f)
                           : p.model == "finishGantry" ? BuildFinishGantry(roadWidth)
                                                       : BuildStopBuilding(p.model);
    // Only zone buildings carry a name. It goes in front of the one the builder gave, so the model
    // part stays at the end.
    if (!p.name.empty()) building->name = p.name + " " + building->name;
    building->transform()->SetParent(p.parent, false);
    glm::vec3 at = p.pose.pos;
    // The gantry spans the road; everything else stands on its yard.
    if (p.model != "finishGantry") at.y = terrain.GroundHeight({at.x, at.z});
    // World coordinates are written as local ones, so the holders and groups above must stay
    // unmoved and unrotated.
    building->transform()->set_localPosition(at);
    building->transform()->set_localAngles({0.0f, p.pose.yaw, 0.0f});
  }
}

}  // namespace

int DefaultTextureSet(const LevelData& data) {
  // Anything outside 0..kTextureSetCount - 1 counts as left open, not just -1, so a bad number in
  // the data cannot select a missing set.
  if (data.decor.textureSet >= 0 && data.decor.textureSet < kTextureSetCount) return data.decor.textureSet;
  return 2;
}

SceneObject* BuildLevelWorld(const LevelData& data) {
  WorldStats stats;
  return BuildLevelWorld(data, stats);
}

SceneObject* BuildLevelWorld(const LevelData& data, WorldStats& stats, const WorldOptions& options) {
  RegisterWorldResources();
  const int set = DefaultTextureSet(data);
  ApplyTextureSet(set);

  SceneObject* root = SceneObject::Create("World");
  Transform* t = root->transform();
  // Stays null when the caller wants no sun, and is passed on like that to ApplyLevelLook.
  Light* sun = options.sun ? BuildSun(t)->GetComponent<Light>() : nullptr;
  if (options.look) ApplyLevelLook(data.mode, set, sun);

  // A route needs two points to have a direction. The caller still gets a root, holding at most
  // the sun, and `stats` is left as it came.
  if (data.route.points.size() < 2) {
    char file[16];
    std::snprintf(file, sizeof file, "level%02d", data.index);
    Log::Error(std::string(file) + ": route has fewer than two points; no world built");
    return root;
  }
  const RoadNetwork roads(data);
  TerrainProfile profile(data, roads);
  std::vector<RoadRowSet> rows = BuildRoadRows(roads, 2.0f, profile.reach());

  // The groups are made up front so that their order does not depend on which builder emits first.
  // Vegetation, for one, is emitted after the buildings but comes before them in the tree.
  Group(t, "Ground");
  SceneObject* vegetationGroup = Group(t, "Vegetation");
  SceneObject* roadside = Group(t, "Roadside");
  SceneObject* buildings = Group(t, "Buildings");
  SceneObject* stops = Group(t, "Stops");
  SceneObject* zones = Group(t, "Zones");

  const std::vector<Placement> placements = CollectPlacements(data, stops->transform(), zones->transform());
  // Yards must be in the profile before the terrain is built from it. The gantry spans the road
  // and needs none.
  for (const Placement& p : placements)
    if (p.model != "finishGantry") AddYard(profile, roads, BuildingData{p.model, p.pose});

  TerrainBuilder terrain(roads, profile, rows);
  terrain.Build();
  terrain.Emit(t, stats);

  BuildTunnels(profile, rows[0], zones->transform(), stats);

  RoadsideBuilder furniture(data, roads, rows, profile, terrain);
  furniture.Build();
  furniture.Emit(roadside->transform(), stats);

  VegetationBuilder vegetation(data, roads, rows, profile, terrain);
  CityBlocks blocks(data, roads, rows, profile, terrain);
  // Reservations have to come before blocks.Build and vegetation.Scatter, which do the placing.
  // The blocks also receive the vegetation builder before it scatters.
  for (const Placement& p : placements) vegetation.Reserve({p.pose.pos.x, p.pose.pos.z}, 30.0f);
  for (const glm::vec3& spot : ReservedSpots(data)) {
    vegetation.Reserve({spot.x, spot.z}, 10.0f);
    blocks.Reserve({spot.x, spot.z}, 18.0f);
  }
  blocks.Build(vegetation);
  blocks.Emit(buildings->transform(), stats);
  vegetation.Scatter();
  vegetation.Emit(vegetationGroup->transform(), stats);

  // Needs the built terrain for its ground heights, yards included.
  PlaceBuildings(placements, terrain, data.route.width);
  PlaceHazards(data, roads, profile, terrain, t);
  return root;
}

}  // namespace fh::content
