#include "content/gameplay/FreeModeContent.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <string>

#include "content/gameplay/LevelParts.h"
#include "content/levels/RoutePath.h"
#include "content/world/WorldMaterials.h"
#include "platform/core/Core.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "truck/DriveButtons.h"
#include "truck/ZoneTags.h"

namespace fh::content {
namespace {

constexpr const char* kOfferTag = zones::kMissionOffer;
constexpr const char* kEndTag = zones::kMissionEnd;
constexpr float kSampleSpacing = 2.0f;    // metres between samples of the smoothed road
constexpr float kArrowSpacing = 40.0f;    // metres of road between route arrows
constexpr float kArrowLength = 5.0f;      // metres, tip to tail
constexpr float kArrowBar = 0.7f;         // metres wide
constexpr float kArrowLift = 0.08f;       // metres above the road, clear of its surface
constexpr float kBeaconHeight = 30.0f;    // metres
constexpr float kBeaconRadius = 0.8f;
constexpr float kBeaconSide = 7.0f;       // metres right of the end zone's centre (the right lane)

// An object at the world origin under `parent`, so its children take world poses.
SceneObject* Group(SceneObject* parent, const std::string& name) {
  SceneObject* group = SceneObject::Create(name);
  group->transform()->SetParent(parent->transform(), true);
  return group;
}

const ZoneData* FindZone(const LevelData& level, const char* tag, int mission) {
  for (const ZoneData& zone : level.zones)
    if (zone.tag == tag && zone.name == std::to_string(mission)) return &zone;
  return nullptr;
}

// The road that holds both zones: the one whose centre line is nearest to the farther of them.
struct RoadSpan {
  RoutePath road;
  float width = 0;
  float from = 0, to = 0;  // arc lengths of the offer and the end
};

RoadSpan SpanBetween(const LevelData& level, const glm::vec3& offer, const glm::vec3& end) {
  RoadSpan best;
  float bestGap = 1e9f;
  std::vector<const RoutePolyline*> roads{&level.route};
  for (const RoutePolyline& street : level.streets) roads.push_back(&street);
  for (const RoutePolyline* line : roads) {
    RoutePath road = RoutePath::Smooth(*line, kSampleSpacing);
    const RouteHit a = road.Nearest(offer), b = road.Nearest(end);
    const float gap = std::max(a.distance, b.distance);
    if (gap >= bestGap) continue;
    bestGap = gap;
    best = {std::move(road), line->width, a.s, b.s};
  }
  if (best.road.closed() && best.to < best.from) best.to += best.road.Length();
  return best;
}

// A chevron painted on the lane, pointing the way to drive: two glowing bars meeting at its tip.
SceneObject* BuildLaneArrow(const std::string& name) {
  SceneObject* arrow = SceneObject::Create(name);
  const glm::vec3 tip{0, kArrowLift, kArrowLength * 0.5f};
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 tail{side * kArrowLength * 0.45f, kArrowLift, -kArrowLength * 0.5f};
    const glm::vec3 along = tail - tip;
    SceneObject* bar = SceneObject::Create(side < 0 ? "Left" : "Right");
    bar->transform()->SetParent(arrow->transform(), false);
    bar->transform()->set_localPosition((tip + tail) * 0.5f);
    bar->transform()->set_localRotation(EulerToQuat({0, glm::degrees(std::atan2(along.x, along.z)), 0}));
    MeshRenderer::AddTo(bar, ProceduralMesh::Box({kArrowBar, 0.04f, glm::length(along)}), PropMat(PropMaterial::Amber));
  }
  return arrow;
}

void BuildRoute(SceneObject* mission, const LevelData& level, const ZoneData& offer, const ZoneData& end) {
  SceneObject* route = Group(mission, "Route");
  const RoadSpan span = SpanBetween(level, offer.pose.pos, end.pose.pos);
  int n = 0;
  for (float s = span.from + kArrowSpacing * 0.5f; s < span.to - kArrowSpacing * 0.5f; s += kArrowSpacing) {
    const glm::vec3 dir = span.road.DirectionAt(s);
    const glm::vec3 right{dir.z, 0.0f, -dir.x};
    SceneObject* arrow = BuildLaneArrow("Arrow" + std::to_string(n++));
    arrow->transform()->SetParent(route->transform(), false);
    arrow->transform()->set_localPosition(span.road.PointAt(s) + right * (span.width * 0.25f));
    arrow->transform()->set_localRotation(EulerToQuat({0, span.road.YawAt(s), 0}));
  }
}

// Beside the end zone, just off the road on the right.
void BuildBeacon(SceneObject* mission, const Pose& at) {
  SceneObject* beacon = SceneObject::Create("Beacon");
  beacon->transform()->SetParent(mission->transform(), false);
  const glm::vec3 right = EulerToQuat({0, at.yaw, 0}) * glm::vec3(1, 0, 0);
  beacon->transform()->set_localPosition(at.pos + right * kBeaconSide + glm::vec3(0, kBeaconHeight * 0.5f, 0));
  MeshRenderer::AddTo(beacon, ProceduralMesh::Cylinder(kBeaconRadius, kBeaconHeight, 12), PropMat(PropMaterial::Amber));
}

}  // namespace

bool IsFreeModeZone(const ZoneData& zone) { return zone.tag == kOfferTag || zone.tag == kEndTag; }

void BuildFreeMode(SceneObject* hub, const LevelData& level) {
  SceneObject* offers = Group(hub, DriveButtons::kFreeModeTrigers);
  SceneObject* missions = Group(hub, DriveButtons::kFreeModeMissions);
  for (const MissionData& data : level.missions) {
    const ZoneData* offer = FindZone(level, kOfferTag, data.index);
    const ZoneData* end = FindZone(level, kEndTag, data.index);
    if (!offer || !end) {
      Log::Error("level" + std::to_string(level.index) + ": mission " + std::to_string(data.index) +
                 " needs an \"FMM\" and an \"FMMC\" zone named " + std::to_string(data.index) + "; left out");
      continue;
    }
    BuildTriggerZone(offers, offer->tag, offer->name, offer->pose, offer->size);
    SceneObject* mission = Group(missions, "Mission" + offer->name);
    BuildTriggerZone(mission, end->tag, end->name, end->pose, end->size);
    BuildRoute(mission, level, *offer, *end);
    BuildBeacon(mission, end->pose);
    mission->SetActive(false);
  }
}

}  // namespace fh::content
