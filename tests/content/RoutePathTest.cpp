// Route geometry: measuring, walking and querying a centre line, and smoothing it.
#include "content/levels/RoutePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

namespace fh::content {
namespace {

constexpr float kPi = 3.14159265f;

// The default tolerance is a millimetre. Both points are printed on failure, since a bare distance
// wouldn't show which coordinate is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
  EXPECT_LT(glm::distance(a, b), tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                            << b.y << ", " << b.z << ")";
}

// 100 m north, then 50 m east.
RoutePath Ell() { return RoutePath({{0, 0, 0}, {0, 0, 100}, {50, 0, 100}}, false); }

TEST(RoutePathTest, AnOpenLineIsMeasuredAndWalkedWithinItsEnds) {
  const RoutePath path = Ell();
  EXPECT_FLOAT_EQ(path.Length(), 150.0f);
  ExpectNear(path.PointAt(40.0f), {0, 0, 40});
  // The first leg uses up 100 m, so 125 m along is 25 m into the eastward one.
  ExpectNear(path.PointAt(125.0f), {25, 0, 100});
  // Distances before the start or past the end are held at the nearer end and not extrapolated.
  ExpectNear(path.PointAt(-10.0f), {0, 0, 0});
  ExpectNear(path.PointAt(500.0f), {50, 0, 100});
  EXPECT_NEAR(path.YawAt(40.0f), 0.0f, 1e-4f);
  EXPECT_NEAR(path.YawAt(125.0f), 90.0f, 1e-4f);  // east is a right turn from north
  ExpectNear(path.DirectionAt(125.0f), {1, 0, 0});
}

TEST(RoutePathTest, AClosedLineWrapsAround) {
  const RoutePath square({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}, true);
  EXPECT_FLOAT_EQ(square.Length(), 400.0f);
  // The sides to the last given point make 300 m. The closing edge runs from (100, 0, 0) back to
  // the start, so 350 m is its middle, heading west at -90 degrees.
  ExpectNear(square.PointAt(350.0f), {50, 0, 0});  // on the closing edge
  ExpectNear(square.PointAt(405.0f), square.PointAt(5.0f));
  ExpectNear(square.PointAt(-5.0f), square.PointAt(395.0f));
  EXPECT_NEAR(square.YawAt(350.0f), -90.0f, 1e-3f);
}

TEST(RoutePathTest, NearestFindsThePointAndItsDistanceAlong) {
  const RoutePath path = Ell();
  // The point is 10 m to the side and 2 m up, and height counts: the square root of 100 + 4.
  const RouteHit side = path.Nearest({10, 2, 60});
  ExpectNear(side.point, {0, 0, 60});
  EXPECT_NEAR(side.s, 60.0f, 1e-3f);
  EXPECT_NEAR(side.distance, std::sqrt(104.0f), 1e-3f);
  // Outside the bend the nearest place is the corner itself, which both legs share; either way it
  // is 100 m along.
  const RouteHit corner = path.Nearest({-5, 0, 110});
  ExpectNear(corner.point, {0, 0, 100});
  EXPECT_NEAR(corner.s, 100.0f, 1e-3f);
  const RouteHit beyond = path.Nearest({80, 0, 100});
  EXPECT_NEAR(beyond.s, 150.0f, 1e-3f);
  EXPECT_NEAR(beyond.distance, 30.0f, 1e-3f);
}

TEST(RoutePathTest, DegenerateLinesAnswerWithoutFailing) {
  const RoutePath empty;
  EXPECT_EQ(empty.Length(), 0.0f);
  ExpectNear(empty.PointAt(3.0f), {0, 0, 0});
  // With no points there is nothing to hit, and an infinite distance loses every comparison with a
  // real one.
  EXPECT_TRUE(std::isinf(empty.Nearest({1, 2, 3}).distance));
  const RoutePath one({{5, 1, 5}}, false);
  ExpectNear(one.PointAt(10.0f), {5, 1, 5});
  EXPECT_FLOAT_EQ(one.Nearest({5, 1, 8}).distance, 3.0f);
  // A single point has no direction of its own, so north is the answer.
  ExpectNear(one.DirectionAt(0.0f), {0, 0, 1});
  // The first segment has no length; dividing by it to get a direction would give NaN.
  const RoutePath repeated({{0, 0, 0}, {0, 0, 0}, {0, 0, 10}}, false);
  ExpectNear(repeated.DirectionAt(0.0f), {0, 0, 1});
  EXPECT_FLOAT_EQ(repeated.Length(), 10.0f);
}

TEST(RoutePathTest, SmoothingPassesThroughThePointsAtTheGivenSpacing) {
  const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 30}, {20, 0, 50}, {20, 2, 100}, {60, 4, 120}};
  const std::vector<glm::vec3> smooth = SampleCatmullRom(points, false, 2.0f);
  for (const glm::vec3& p : points) {
    // The samples needn't line up with the given points by index, so each point looks for its
    // closest sample.
    float best = 1e9f;
    for (const glm::vec3& q : smooth) best = std::min(best, glm::distance(p, q));
    EXPECT_LT(best, 1e-4f);
  }
  // The spacing asked for is 2 m; the bound leaves some room because samples on a curve needn't
  // fall exactly that far apart.
  for (size_t i = 1; i < smooth.size(); ++i) EXPECT_LE(glm::distance(smooth[i - 1], smooth[i]), 2.5f);
  ExpectNear(smooth.front(), points.front());
  ExpectNear(smooth.back(), points.back());
}

// A closed circle of radius 40 m given by 24 points, some of them shifted along it.
RoutePolyline Circle(float shift) {
  RoutePolyline circle{"", 10.0f, true, {}};
  for (int i = 0; i < 24; ++i) {
    // One step is 15 degrees. A shift of 0.3 moves every third point 4.5 degrees on, so the gaps
    // become 10.5, 15 and 19.5 degrees in turn, while the points stay on the circle.
    const float a = 2.0f * kPi * (static_cast<float>(i) + (i % 3 == 0 ? shift : 0.0f)) / 24.0f;
    circle.points.push_back({40.0f * std::sin(a), 0.0f, 40.0f * std::cos(a)});
  }
  return circle;
}

TEST(RoutePathTest, SmoothingAClosedCircleStaysOnItEvenWhenUnevenlySpaced) {
  for (const float shift : {0.0f, 0.3f}) {
    const RoutePath path = RoutePath::Smooth(Circle(shift), 1.0f);
    // The circumference is about 251.3 m; a curve that bulged or cut across between the points
    // would miss it or the radius check that follows.
    EXPECT_NEAR(path.Length(), 2.0f * kPi * 40.0f, 1.0f);
    for (float s = 0.0f; s < path.Length(); s += 3.0f) EXPECT_NEAR(glm::length(path.PointAt(s)), 40.0f, 0.3f) << s;
  }
}

TEST(RoutePathTest, TurnRadiusOfAnEvenlySampledCircleIsItsRadius) {
  const RoutePath path = RoutePath::Smooth(Circle(0.0f), 1.0f);
  for (float s = 0.0f; s < path.Length(); s += 3.0f) EXPECT_NEAR(path.TurnRadiusAt(s), 40.0f, 2.0f) << s;
  EXPECT_TRUE(std::isinf(Ell().TurnRadiusAt(40.0f)));
  // The circle through (0, 0, 90), (0, 0, 100) and (10, 0, 100) has the long side of their right
  // triangle as its diameter: 14.14 m, so a radius of 7.07 m.
  EXPECT_NEAR(Ell().TurnRadiusAt(100.0f, 10.0f), 5.0f * std::sqrt(2.0f), 1e-3f);  // the corner, seen 10 m each way
}

TEST(RoutePathTest, GradeIsRiseOverHorizontalRun) {
  const RoutePath ramp({{0, 0, 0}, {0, 6, 100}, {0, 6, 200}}, false);
  EXPECT_NEAR(ramp.GradeAt(20.0f), 0.06f, 1e-3f);
  EXPECT_NEAR(ramp.GradeAt(150.0f), 0.0f, 1e-6f);
  // The sign follows the direction of travel: 10 m down over 100 m gives -0.1.
  const RoutePath down({{0, 10, 0}, {0, 0, 100}}, false);
  EXPECT_NEAR(down.GradeAt(50.0f), -0.1f, 1e-3f);
}

// What a scan of every segment answers: the first segment's point at the least distance.
RouteHit ScanNearest(const std::vector<glm::vec3>& v, bool closed, const glm::vec3& p) {
  RouteHit best{{}, 0.0f, std::numeric_limits<float>::infinity()};
  float s = 0.0f;
  // An open line has one segment fewer than points, so v must not be empty: the unsigned
  // subtraction would wrap.
  const size_t segments = closed ? v.size() : v.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    const glm::vec3 a = v[i], ab = v[(i + 1) % v.size()] - a;
    const float len2 = glm::dot(ab, ab);
    // Projects p onto the segment and clamps to its ends. A repeated point gives a segment of no
    // length, where f stays 0 to avoid dividing by zero.
    const float f = len2 > 1e-6f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const float d = glm::distance(p, a + ab * f);
    // The strict comparison keeps the earlier segment on a tie, which settles the distance along
    // where the route meets itself.
    if (d < best.distance) best = {a + ab * f, s + f * std::sqrt(len2), d};
    s += std::sqrt(len2);
  }
  return best;
}

// A long route (searched through its grid) answers as the scan does: a winding street that
// crosses itself, comes back over its own start, has a repeated point and climbs a little.
TEST(RoutePathTest, NearestOnALongRouteIsTheScansAnswer) {
  for (const bool closed : {false, true}) {
    std::vector<glm::vec3> v;
    for (int i = 0; i < 900; ++i) {
      const float t = static_cast<float>(i) * 0.02f;
      // Over 900 points t reaches 17.98, almost three times round, so the street runs over its own
      // course again. The height climbs from 0 to 9.8 m, then drops back every 50 points.
      v.push_back({300.0f * std::sin(t) + 40.0f * std::cos(5.3f * t), 0.2f * static_cast<float>(i % 50),
                   200.0f * std::sin(2.0f * t)});
    }
    // Puts a copy of point 400 before it, so entries 400 and 401 are equal and the segment between
    // them has no length.
    v.insert(v.begin() + 400, v[400]);
    const RoutePath path(v, closed);
    // Besides points on the route, including the repeated one, these lie in its middle, just above
    // it and far outside its extent of at most 340 m by 200 m either way from the origin.
    const std::vector<glm::vec3> queries = {v[0],         v[401],        {0, 0, 0},       {1.5f, 30, -2},
                                            {900, 0, 40}, {-2000, 5, -3000}, {310, 3, 0}, v[899] + glm::vec3(0, 9, 0)};
    for (const glm::vec3& q : queries) {
      const RouteHit grid = path.Nearest(q), scan = ScanNearest(v, closed, q);
      EXPECT_FLOAT_EQ(grid.distance, scan.distance) << q.x << "," << q.z << (closed ? " closed" : " open");
      // The distance along is a sum over hundreds of segments, so it gets 5 cm of room for
      // rounding.
      EXPECT_NEAR(grid.s, scan.s, 0.05f) << q.x << "," << q.z << (closed ? " closed" : " open");
    }
    for (float s = 0.0f; s < path.Length(); s += 37.0f) {
      // A small offset that varies with s, at most 3 m to the side, keeps the queries near the
      // road but seldom on it.
      const glm::vec3 q = path.PointAt(s) + glm::vec3(3.0f * std::sin(s), 1.0f, 2.0f);
      EXPECT_FLOAT_EQ(path.Nearest(q).distance, ScanNearest(v, closed, q).distance) << s;
      EXPECT_NEAR(path.Nearest(q).s, ScanNearest(v, closed, q).s, 0.05f) << s;
    }
  }
}

}  // namespace
}  // namespace fh::content
