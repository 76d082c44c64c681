#include "content/gameplay/RespawnTriggers.h"

#include <cmath>
#include <string>

#include "content/gameplay/LevelParts.h"
#include "content/levels/RoutePath.h"
#include "level/CheckpointContainer.h"
#include "level/RespawnScript.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"

namespace fh::content {
namespace {

constexpr float kSampleSpacing = 2.0f;  // metres between samples of the smoothed road
constexpr float kLeadIn = 40.0f;        // metres past the leg's start: clear of the stop handing back
constexpr float kLeadOut = 25.0f;       // metres short of the stop's own zone
constexpr float kTriggerDepth = 3.0f;   // metres along the road
constexpr float kTriggerHeight = 6.0f;
constexpr float kTriggerMargin = 4.0f;  // metres beyond the road's width, across

// The right lane's centre, a quarter of the road's width right of the centre line.
Pose LanePose(const RoutePath& road, float s, float width) {
  const glm::vec3 dir = road.DirectionAt(s);
  const glm::vec3 right{dir.z, 0.0f, -dir.x};
  return {road.PointAt(s) + right * (width * 0.25f), road.YawAt(s)};
}

// Poses from `from` to `to` (arc lengths), evenly spaced, none further apart than the spacing.
void Along(const RoutePath& road, float from, float to, float width, std::vector<Pose>& out) {
  const float span = std::max(to - from, 0.0f);
  const int steps = std::max(1, static_cast<int>(std::ceil(span / kRespawnSpacing)));
  for (int i = 0; i <= steps; ++i) out.push_back(LanePose(road, from + span * i / steps, width));
}

std::vector<Pose> FreeMapPoses(const LevelData& level) {
  std::vector<Pose> poses;
  const RoutePath ring = RoutePath::Smooth(level.route, kSampleSpacing);
  Along(ring, 0.0f, ring.Length() - kRespawnSpacing * 0.5f, level.route.width, poses);
  for (const RoutePolyline& street : level.streets) {
    const RoutePath road = RoutePath::Smooth(street, kSampleSpacing);
    Along(road, 0.0f, road.Length(), street.width, poses);
  }
  return poses;
}

}  // namespace

std::vector<Pose> RespawnPoses(const LevelData& level, int stop) {
  if (level.mode == LevelMode::Race || stop < 0 || stop >= level.totalStops()) return {};
  if (level.mode == LevelMode::Free) return stop == 0 ? FreeMapPoses(level) : std::vector<Pose>{};
  const RoutePath route = RoutePath::Smooth(level.route, kSampleSpacing);
  const glm::vec3 legStart = stop == 0 ? level.start.pos : level.stops[static_cast<size_t>(stop - 1)].mark.pos;
  const float from = route.Nearest(legStart).s + kLeadIn;
  const float to = route.Nearest(level.stops[static_cast<size_t>(stop)].mark.pos).s - kLeadOut;
  std::vector<Pose> poses;
  Along(route, from, std::max(to, from), level.route.width, poses);
  return poses;
}

SceneObject* BuildRespawnGroup(SceneObject* stop, const std::vector<Pose>& poses, float roadWidth) {
  SceneObject* group = SceneObject::Create(CheckpointContainer::kGroupName);
  group->transform()->SetParent(stop->transform(), true);  // stays at the origin: world poses
  group->AddComponent<CheckpointContainer>();
  const glm::vec3 size{roadWidth + kTriggerMargin, kTriggerHeight, kTriggerDepth};
  for (size_t i = 0; i < poses.size(); ++i) {
    SceneObject* trigger = BuildTriggerZone(group, "Untagged", std::to_string(i), poses[i], size);
    trigger->GetComponent<BoxCollider>()->center = {-roadWidth * 0.25f, 0.0f, 0.0f};  // across the whole road
    trigger->AddComponent<RespawnScript>();
  }
  group->SetActive(false);
  return group;
}

}  // namespace fh::content
