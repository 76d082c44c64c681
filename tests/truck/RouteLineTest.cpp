// The route line on the real gameplay scene: it starts 1.5 s after its stop does, runs along the
// roads from the stop to the truck, follows the truck five times a second, and keeps its last
// route (only its first point moves with its object) while the truck is off the roads.
#include <vector>

#include "../level/GameplayFixture.h"
#include <glm/geometric.hpp>

#include "level/Objective_panel.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/LineRenderer.h"
#include "truck/LineDraw.h"

namespace fh::test {
namespace {

class RouteLineTest : public GameplayTest {
 protected:
  static constexpr double kBuildLimit = 30.0;  // real seconds: a City level's first build is slow

  void Begin(int level) {
    StartLevel(level, kBuildLimit);
    ASSERT_TRUE(GameManager::instance && gm().levelReady());
    gm().UI_Panels.classicObjective->GetComponent<Objective_panel>()->IsObjectiveDone();
    Engine::Get().Frame(kFrame);
  }
  static SceneObject* Truck() { return gm().playerSettings.player.get(); }
  static float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
  static float Length(const std::vector<glm::vec3>& points) {
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
    return total;
  }
};

TEST_F(RouteLineTest, RunsAlongTheRoadsFromTheStopToTheTruckAndFollowsIt) {
  Begin(19);
  SceneObject* stop = gm().stops[0].get();
  ASSERT_NE(stop, nullptr);
  LineDraw* route = stop->GetComponentInChildren<LineDraw>();
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(LineDraw::instance, route);
  LineRenderer* line = route->sceneObject()->GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_LT(line->positionCount(), 2);  // nothing drawn in the first 1.5 s

  AdvanceGameTime(1.8);
  ASSERT_GE(line->positionCount(), 3) << "the road from the first stop turns at a crossing";
  EXPECT_FLOAT_EQ(line->startWidth, route->lineWidth);
  const std::vector<glm::vec3> first = line->positions();
  EXPECT_LT(glm::distance(first.front(), route->transform()->position()), 0.01f);
  EXPECT_LT(glm::distance(first.back(), Truck()->transform()->position()), 1.0f);
  const float straight = Flat(first.front(), first.back());
  EXPECT_GT(Length(first), straight * 1.05f) << "a road route, not the straight line";
  EXPECT_LT(Length(first), straight * 2.0f);

  // Within a fifth of a second the line reaches the truck where it now is.
  const glm::vec3 ahead = first[first.size() - 2];
  Truck()->transform()->set_position(ahead + glm::vec3(0, 0.5f, 0));
  AdvanceGameTime(0.25);
  EXPECT_LT(Flat(line->positions().back(), ahead), 1.0f);

  // Off the roads: the route stays as it was; only point 0 follows the drawing object.
  const std::vector<glm::vec3> before = line->positions();
  Truck()->transform()->set_position(ahead + glm::vec3(4000, 0, 4000));
  route->transform()->set_position(route->transform()->position() + glm::vec3(1, 0, 0));
  AdvanceGameTime(0.5);
  const std::vector<glm::vec3>& after = line->positions();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_LT(glm::distance(after.front(), route->transform()->position()), 0.01f);
  for (size_t i = 1; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
}

}  // namespace
}  // namespace fh::test
