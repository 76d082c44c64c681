// Path finding over a small road network: a T junction off a straight road, a parallel road
// joined by the T's stem, a ring, and a road that touches nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/Core.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/RoadGraph.h"

namespace fh {
namespace {

constexpr float kSpacing = 5.0f;
constexpr float kJoin = 6.0f;
constexpr float kSnap = 15.0f;

//   C: (0,200) ---------------- (200,200)
//                    |
//   B:               | (100, 0..200)
//                    |
//   A: (0,0) ------------------ (200,0)          D: far away, on its own
//   Ring: a square of 100 m sides round (500, 0, 0), closed.
RoadGraph TestNetwork() {
  RoadGraph g;
  g.AddRoad({{0, 0, 0}, {200, 0, 0}}, false, kSpacing);                       // A
  g.AddRoad({{100, 0, 2}, {100, 0, 198}}, false, kSpacing);                   // B, ends on A and C
  g.AddRoad({{0, 1, 200}, {200, 1, 200}}, false, kSpacing);                   // C
  g.AddRoad({{1000, 0, 1000}, {1100, 0, 1000}}, false, kSpacing);             // D
  g.AddRoad({{450, 0, -50}, {550, 0, -50}, {550, 0, 50}, {450, 0, 50}}, true, kSpacing);  // ring
  g.JoinRoads(kJoin);
  return g;
}

float Length(const std::vector<glm::vec3>& corners) {
  float total = 0;
  for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

struct PathCase {
  const char* name;
  glm::vec3 from, to;
  float length;                      // 0: no path expected
  std::vector<glm::vec3> turns;      // the corners between the ends
};

TEST(RoadGraph, FindsTheRoadRouteOrNothing) {
  const RoadGraph g = TestNetwork();
  const PathCase cases[] = {
      {"along one road", {10, 0, 0}, {150, 0, 0}, 140, {}},
      {"through the T and along the parallel road", {10, 0, 0}, {190, 1, 200}, 90 + 200 + 90,
       {{100, 0, 0}, {100, 1, 200}}},
      {"the short way round the ring", {460, 0, -50}, {460, 0, 50}, 10 + 100 + 10, {{450, 0, -50}, {450, 0, 50}}},
      {"start off the roads", {50, 0, 100}, {150, 0, 0}, 0, {}},
      {"goal off the roads", {10, 0, 0}, {150, 0, 60}, 0, {}},
      {"a road that joins nothing", {10, 0, 0}, {1050, 0, 1000}, 0, {}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<glm::vec3> corners = g.FindPath(c.from, c.to, kSnap);
    if (c.length == 0) {
      EXPECT_TRUE(corners.empty());
      continue;
    }
    // A junction may add a corner on each road where the route crosses over between them.
    ASSERT_GE(corners.size(), c.turns.size() + 2);
    EXPECT_LE(corners.size(), 2 * c.turns.size() + 2);
    EXPECT_EQ(corners.front(), c.from);
    EXPECT_EQ(corners.back(), c.to);
    for (const glm::vec3& turn : c.turns) {
      float nearest = 1e9f;
      for (const glm::vec3& corner : corners) nearest = std::min(nearest, glm::distance(corner, turn));
      EXPECT_LT(nearest, kSpacing) << turn.x << ", " << turn.z;
    }
    EXPECT_NEAR(Length(corners), c.length, kSpacing * 2);
  }
}

TEST(RoadGraph, SamplesRoadsAndJoinsOnlyNearbyRoads) {
  RoadGraph g;
  g.AddRoad({{0, 0, 0}, {100, 0, 0}}, false, kSpacing);
  EXPECT_EQ(g.nodeCount(), 21);
  EXPECT_EQ(g.edgeCount(), 20);
  g.AddRoad({{50, 0, 4}, {50, 0, 100}}, false, kSpacing);
  g.AddRoad({{0, 0, 300}, {100, 0, 300}}, false, kSpacing);
  const int before = g.edgeCount();
  g.JoinRoads(kJoin);
  EXPECT_GT(g.edgeCount(), before);
  EXPECT_EQ(g.Nearest({50, 0, 200}, kSnap), -1);
  EXPECT_GE(g.Nearest({50, 0, 290}, kSnap), 0);
  EXPECT_FALSE(g.FindPath({0, 0, 0}, {50, 0, 100}, kSnap).empty());
  EXPECT_TRUE(g.FindPath({0, 0, 0}, {50, 0, 300}, kSnap).empty());
}

// The agent plans from its object's position over the scene's graph; unless stopped it walks
// the path to the goal.
TEST(NavAgent, PlansOnTheScenesGraphAndFollowsThePath) {
  Engine::Get().Reset();
  SceneObject* world = SceneObject::Create("World");
  world->AddComponent<NavGraph>()->graph = std::make_shared<RoadGraph>(TestNetwork());
  SceneObject* walker = SceneObject::Create("Walker");
  walker->transform()->set_position({10, 0, 0});
  auto* agent = walker->AddComponent<NavAgent>();
  agent->speed = 100;  // the 240 m route in under 4 s
  agent->SetDestination({100, 0, 150});
  ASSERT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->corners().front(), glm::vec3(10, 0, 0));
  EXPECT_EQ(agent->corners().back(), glm::vec3(100, 0, 150));
  for (int i = 0; i < 120; ++i) Engine::Get().Frame(1.0 / 30.0);
  EXPECT_LT(glm::distance(walker->transform()->position(), glm::vec3(100, 0, 150)), 0.01f);

  agent->Stop();
  agent->SetDestination({150, 0, 0});
  EXPECT_TRUE(agent->hasPath());
  for (int i = 0; i < 30; ++i) Engine::Get().Frame(1.0 / 30.0);
  EXPECT_LT(glm::distance(walker->transform()->position(), glm::vec3(100, 0, 150)), 0.01f);
  agent->SetDestination({600, 0, 600});
  EXPECT_FALSE(agent->hasPath());
  Engine::Get().Reset();
}

}  // namespace
}  // namespace fh
