/*
 * Turns level data into an inactive scene tree, with one template per level index. World look,
 * stops, zones and the section child are made first, in that order, as children 0 to 3; the zones
 * also need the look and the stops before them. Optional parts such as the sharp-turn post,
 * cut-scene, worker and tanker pickup are then hung on the root or on a stop. A level that fails
 * to load yields a placeholder carrying the error message.
 */
#include "content/gameplay/LevelTemplates.h"

#include "level/LevelLoadError.h"

// Sections: stops and zones - child 3 - the level.

#include <cstdio>
#include <string>

#include "content/gameplay/CutSceneParts.h"
#include "content/gameplay/LevelDataCache.h"
#include "content/gameplay/FreeModeContent.h"
#include "content/gameplay/LevelParts.h"
#include "content/gameplay/RespawnTriggers.h"
#include "content/gameplay/RouteLine.h"
#include "content/gameplay/TrafficContent.h"
#include "content/gameplay/WorldLook.h"
#include "content/world/Figures.h"
#include "level/CraneScene.h"
#include "level/Cut.h"
#include "level/LevelManager.h"
#include "platform/core/Core.h"
#include "platform/nav/NavGraph.h"
#include "truck/ZoneTags.h"

namespace fh::content {
namespace {

constexpr int kSharpTurnStop = 2;
constexpr Color kCarColors[] = {Color::Rgb(200, 40, 40), Color::Rgb(40, 90, 200), Color::Rgb(230, 230, 230),
                                Color::Rgb(40, 40, 44), Color::Rgb(240, 190, 40)};  // the post hangs at "Stop/ (2)/City"

std::string LevelName(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "Level%02d", index);
  return name;
}

SceneObject* Group(SceneObject* parent, const std::string& name) {
  SceneObject* group = SceneObject::Create(name);
  group->transform()->SetParent(parent->transform(), false);
  return group;
}

bool IsRefinery(const std::string& tag) { return tag == zones::kRefinery || tag == zones::kNewRefinery; }

// ---- stops and zones ----------------------------------------------------------------------

// Stop objects are named " (0)", " (1)", ... ; level 25's hub has no zone of its own.
SceneObject* BuildStop(SceneObject* stopsParent, const LevelData& level, int index) {
  const StopData& stop = level.stops[static_cast<size_t>(index)];
  const std::string name = " (" + std::to_string(index) + ")";
  SceneObject* object = nullptr;
  if (IsStopTag(stop.tag) && stop.tag != "FreeMode") {
    object = BuildTriggerZone(stopsParent, stop.tag, name, stop.mark, stop.size);
  } else {
    object = Group(stopsParent, name);
    object->tag = stop.tag;
  }
  BuildRespawnGroup(object, RespawnPoses(level, index), level.route.width);
  return object;
}

// Zones of the whole level go to "Zones"; a zone of a stop lives under that stop. The
// cut-scene zone is built with the cut-scene.
void BuildZones(const LevelData& level, SceneObject* zonesParent, const std::vector<SceneObject*>& stops,
                SceneObject* worldLook) {
  for (const ZoneData& zone : level.zones) {
    // Without cut-scene data such a zone is still built here, as an ordinary trigger.
    if (zone.tag == zones::kCutScene && level.cutScene) continue;
    if (level.mode == LevelMode::Free && IsFreeModeZone(zone)) continue;  // under the hub's mission groups
    // A negative stop means the zone belongs to the whole level; any other value must be an index
    // into `stops`, so the stops have to be built first.
    SceneObject* parent = zone.stop >= 0 ? stops[static_cast<size_t>(zone.stop)] : zonesParent;
    SceneObject* built = BuildTriggerZone(parent, zone.tag, zone.name, zone.pose, zone.size);
    if (zone.tag == CraneScene::kZoneTag) {
      // The world put the crane up as "Zone CraneScene <name> crane".
      const std::string model = "Zone " + zone.tag + (zone.name.empty() ? "" : " " + zone.name) + " crane";
      // A zone named "North" looks for "Zone CraneScene North crane", an unnamed one for "Zone
      // CraneScene crane". If the look has no such object, the crane scene is built with nullptr.
      Transform* crane = worldLook->transform()->FindDescendant(model);
      BuildCraneScene(built, crane ? crane->sceneObject() : nullptr);
    }
  }
}

// ---- child 3 ------------------------------------------------------------------------------

// The city section, or the level's traffic vehicles (level 25's traffic group).
void BuildSection(SceneObject* root, const LevelData& level) {
  // The gate post goes in before the traffic so that its "City" object takes child index 3;
  // without a gate the "Traffic" group takes that place.
  if (level.gate) {
    BuildCityGate(root, *level.gate, level.route.width);
    BuildLevelTraffic(root, level, nullptr);
    return;
  }
  BuildLevelTraffic(root, level, Group(root, "Traffic"));
}

const ZoneData* CutSceneZone(const LevelData& level) {
  const auto zones = level.ZonesTagged(zones::kCutScene);
  return zones.empty() ? nullptr : zones.front();
}

// Only the first tagged zone counts, and a negative stop is treated as no zone, so the caller can
// cast the result to an index and need only check its upper end.
int SharpTurnStop(const LevelData& level) {
  const auto zones = level.ZonesTagged(zones::kSharpTurn);
  return zones.empty() || zones.front()->stop < 0 ? kSharpTurnStop : zones.front()->stop;
}

}  // namespace

// ---- the level ----------------------------------------------------------------------------

SceneObject* BuildLevel(const LevelData& level) {
  SceneObject* root = SceneObject::Create(LevelName(level.index));
  auto* data = root->AddComponent<LevelManager>();
  data->levelTimer = level.levelTimer;
  data->levelBonus = level.levelBonus;
  data->Objective = level.Objective;
  data->totalStops = level.totalStops();
  data->RacestopsCount = level.race ? level.race->RacestopsCount : 0;

  // Creation order fixes the child indices 0 to 3, so any further child of the root belongs after
  // BuildSection.
  SceneObject* worldLook = LevelWorldLook(level);
  worldLook->transform()->SetParent(root->transform(), false);  // 0
  SceneObject* stopsParent = Group(root, "Stop");                            // 1
  std::vector<SceneObject*> stops;
  for (size_t i = 0; i < level.stops.size(); ++i) stops.push_back(BuildStop(stopsParent, level, static_cast<int>(i)));
  data->stopsParent = stopsParent;
  BuildZones(level, Group(root, "Zones"), stops, worldLook);  // 2
  BuildSection(root, level);                       // 3

  if (level.sharpTurn) {
    const size_t at = static_cast<size_t>(SharpTurnStop(level));
    // A level with two stops and no sharp-turn zone falls back to index 2, fails this test and
    // gets no post.
    if (at < stops.size()) BuildSharpTurnPost(stops[at], *level.sharpTurn);
  }
  if (level.cutScene) {
    root->AddComponent<Cut>()->Move_speed = level.cutScene->Move_speed;
    BuildCutScene(root, *level.cutScene, CutSceneZone(level), level.index);
  }
  // The manager holds a single worker, so the search ends at the first refinery stop.
  for (const StopData& stop : level.stops) {
    if (!IsRefinery(stop.tag)) continue;
    data->worker = BuildWorker(root, stop.mark);
    break;
  }
  if (HasRouteLine(level)) {
    root->AddComponent<NavGraph>()->graph = LevelRoadGraph(level);
    for (SceneObject* stop : stops) BuildRouteLine(stop);
  }
  if (level.mode == LevelMode::Free && !stops.empty()) BuildFreeMode(stops.front(), level);
  if (level.pickup) {
    SceneObject* stop = stops[static_cast<size_t>(level.pickup->stop)];
    const bool free = level.mode == LevelMode::Free;
    // In free mode the whole pickup, waiting tanker included, sits under its stop. Otherwise the
    // pickup sits under the root and the tanker alone moves to the stop, so it is not hidden along
    // with the inactive pickup.
    BuildTankerPickup(free ? stop : root, *level.pickup, free ? nullptr : stop);
  }
  root->SetActive(false);
  return root;
}

SceneObject* BuildLevel(int index) {
  const LevelLoad& load = CachedLevel(index);
  if (!load) {
    SceneObject* empty = SceneObject::Create(LevelName(index));
    empty->AddComponent<LevelLoadError>()->message = LevelLoadError::MessageFor(index, load.error);
    empty->SetActive(false);
    return empty;
  }
  return BuildLevel(*load.level);
}

std::vector<Template> LevelTemplates() {
  std::vector<Template> levels;
  // Each lambda copies its own `i`, since the loop variable is gone by the time it runs. Making
  // this list reads no level file; that happens when a template's builder is called.
  for (int i = 0; i < kLevelCount; ++i) levels.push_back({LevelName(i), [i] { return BuildLevel(i); }});
  return levels;
}

}  // namespace fh::content
