#include "content/gameplay/RouteLine.h"

#include "content/world/RoadNetwork.h"
#include "platform/core/Core.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/RoadGraph.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "truck/LineDraw.h"

namespace fh::content {
namespace {

constexpr float kNodeSpacing = 5.0f;  // metres between graph nodes along a road
constexpr float kJunction = 6.0f;     // metres: nodes of two roads this close are joined
constexpr float kLift = 0.35f;        // metres the line floats above the road surface
constexpr Color kLineColor = Color::Rgb(40, 230, 255);
constexpr Color kLineEndColor = Color::Rgb(120, 255, 160);

std::shared_ptr<const RoadGraph> MakeGraph(const LevelData& level) {
  auto graph = std::make_shared<RoadGraph>();
  const RoadNetwork roads(level);
  for (const RoadLine& road : roads.lines()) {
    std::vector<glm::vec3> points = road.points;
    for (glm::vec3& p : points) p.y += kLift;
    graph->AddRoad(points, road.closed, kNodeSpacing);
  }
  graph->JoinRoads(kJunction);
  return graph;
}

std::shared_ptr<Material> LineMaterial() {
  static std::shared_ptr<Material> material = [] {
    auto m = Material::Create(ShaderKind::Unlit, "RouteLine");
    m->set_color(Color::White());
    return m;
  }();
  return material;
}

}  // namespace

bool HasRouteLine(const LevelData& level) { return level.mode == LevelMode::City; }

std::shared_ptr<const RoadGraph> LevelRoadGraph(const LevelData& level) { return MakeGraph(level); }

SceneObject* BuildRouteLine(SceneObject* stop) {
  SceneObject* object = SceneObject::Create("RouteLine");
  object->transform()->SetParent(stop->transform(), false);
  object->transform()->set_localPosition({0, kLift, 0});
  // Lying flat: the line's plane is the ground, so the band faces the sky.
  object->transform()->set_rotation(EulerToQuat({90, 0, 0}));
  auto* line = object->AddComponent<LineRenderer>();
  line->alignment = LineAlignment::TransformZ;
  line->startColor = kLineColor;
  line->endColor = kLineEndColor;
  line->set_sharedMaterial(LineMaterial());
  object->AddComponent<NavAgent>();
  object->AddComponent<LineDraw>();
  return object;
}

}  // namespace fh::content
