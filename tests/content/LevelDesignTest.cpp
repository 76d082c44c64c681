// The thirty levels against the design rules: fair clocks, rising difficulty, drivable roads
// and stops the truck reaches in order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include <glm/geometric.hpp>

#include "LevelTestData.h"

namespace fh::content {
namespace {

using test::Level;

constexpr float kMinTurnRadius = 25.0f;  // truck with its tanker, metres
// Rise over horizontal run: 0.08 is 8 m of height in 100 m of road.
constexpr float kMaxGrade = 0.08f;

TEST(LevelDesignTest, EveryClockLeavesACarefulDriverAFifthOfItsTime) {
  for (int i = 0; i <= 25; ++i) {  // races run no clock
    const LevelData& level = *Level(i);
    const float careful = test::CarefulSeconds(level);
    // A quarter on top of the careful time is a fifth of the whole clock: a 400 s drive needs at
    // least 500 s, of which 100 s are spare.
    EXPECT_GE(level.levelTimer, 1.25f * careful) << "level " << i << ": careful drive " << careful << " s";
  }
}

// Per mode, each level is at least as long, with at least as many stops, and its clock is no
// more generous than the one before.
TEST(LevelDesignTest, DifficultyRisesWithinEachMode) {
  std::printf("  lvl mode      metres stops  timer careful\n");
  for (int i = 0; i < kLevelCount; ++i) {
    const LevelData& level = *Level(i);
    std::printf("  %3d %-8s %7.0f %5d %6.0f %7.0f\n", i, ModeName(level.mode), test::CarefulDistance(level),
                level.totalStops(), level.levelTimer, test::CarefulSeconds(level));
    // The first level of a mode has nothing to be compared with. Testing i == 0 first also keeps
    // Level from being asked for index -1.
    if (i == 0 || Level(i - 1)->mode != level.mode) continue;
    const LevelData& before = *Level(i - 1);
    EXPECT_GE(test::CarefulDistance(level), test::CarefulDistance(before)) << "level " << i;
    EXPECT_GE(level.totalStops(), before.totalStops()) << "level " << i;
    // Clock over careful time: 500 s for a 400 s drive is 1.25. It may only shrink from level to
    // level, with 0.01 allowed for rounding; races, which run no clock, are held to their lap
    // counts instead.
    const float slack = level.levelTimer / test::CarefulSeconds(level);
    const float slackBefore = before.levelTimer / test::CarefulSeconds(before);
    if (level.mode != LevelMode::Race) {
      EXPECT_LE(slack, slackBefore + 0.01f) << "level " << i;
    }
    if (level.mode == LevelMode::Race) {
      EXPECT_GE(level.race->RacestopsCount, before.race->RacestopsCount);
    }
  }
}

TEST(LevelDesignTest, RoutesAreDrivableForATruckWithItsTanker) {
  for (int i = 0; i < kLevelCount; ++i) {
    const LevelData& level = *Level(i);
    const RoutePath smooth = RoutePath::Smooth(level.route, 1.0f);
    float radius = std::numeric_limits<float>::infinity();
    float radiusAt = 0.0f;
    float grade = 0.0f;
    // On an open route, places beyond an end are pulled back to that end, which would distort
    // measurements there, so the first and last 5 m are left out. A closed route wraps and is
    // measured all the way round.
    const float end = smooth.Length() - (level.route.closed ? 0.0f : 5.0f);
    for (float s = level.route.closed ? 0.0f : 5.0f; s < end; s += 1.0f) {
      // Keeps the place along with the tightest radius, so that a failure can say where to look.
      if (const float r = smooth.TurnRadiusAt(s); r < radius) {
        radius = r;
        radiusAt = s;
      }
      // The absolute value holds descents to the same limit as climbs.
      grade = std::max(grade, std::abs(smooth.GradeAt(s, 5.0f)));
    }
    EXPECT_GE(radius, kMinTurnRadius) << "level " << i << " at " << radiusAt << " m";
    EXPECT_LT(grade, kMaxGrade) << "level " << i;
    if (level.mode == LevelMode::Mountain) {
      const auto& pts = level.route.points;
      float low = pts[0].y, high = pts[0].y;
      for (const glm::vec3& p : pts) low = std::min(low, p.y), high = std::max(high, p.y);
      EXPECT_GT(high - low, 40.0f) << "level " << i << ": a mountain road climbs";
    }
  }
}

// Parts of a road far apart along it stay apart on the ground: no crossings, no overlapping
// ribbons. (City levels get their crossings from the streets, not from the route.)
TEST(LevelDesignTest, NoRouteComesBackOnItself) {
  for (int i = 0; i < kLevelCount; ++i) {
    const LevelData& level = *Level(i);
    const RoutePath path = RoutePath::Smooth(level.route, 5.0f);
    const auto& p = path.points();
    // Measured between centre lines: for a 10 m road it is 25 m, which leaves 15 m between the
    // edges.
    const float clearance = 2.5f * level.route.width;
    // Running distance along the path at each point, so the pair loop gets the length between two
    // points by one subtraction.
    std::vector<float> s(p.size(), 0.0f);
    for (size_t k = 1; k < p.size(); ++k) s[k] = s[k - 1] + glm::distance(p[k - 1], p[k]);
    bool crossed = false;
    for (size_t a = 0; a < p.size() && !crossed; ++a) {
      for (size_t b = a + 1; b < p.size(); ++b) {
        float apart = s[b] - s[a];
        // Takes the shorter way round the loop: on 1000 m, points at 20 m and 980 m are 40 m
        // apart, not 960 m.
        if (level.route.closed) apart = std::min(apart, path.Length() - apart);
        // Points close along the road are naturally close on the ground, so they say nothing about
        // a crossing.
        if (apart <= 150.0f) continue;
        // Leaves height out, so a road passing over itself counts as a crossing too.
        if (std::hypot(p[a].x - p[b].x, p[a].z - p[b].z) < clearance) {
          ADD_FAILURE() << "level " << i << ": the route passes " << s[a] << " m again at " << s[b] << " m";
          // Ends the outer loop as well, so a level reports one failure and not one for each pair
          // of points nearby.
          crossed = true;
          break;
        }
      }
    }
  }
}

TEST(LevelDesignTest, StopsComeInDrivingOrderAndTheirZonesSpanTheRoad) {
  for (int i = 0; i < kLevelCount; ++i) {
    const LevelData& level = *Level(i);
    const RoutePath route(level.route);
    const RouteHit start = route.Nearest(level.start.pos);
    EXPECT_LT(start.distance, level.route.width / 2.0f) << "level " << i << ": the truck starts on the road";
    // The remainder brings the difference into -180..180, so yaws of 359 and 1 differ by 2
    // degrees, not 358.
    EXPECT_NEAR(std::remainder(level.start.yaw - route.YawAt(start.s), 360.0f), 0.0f, 5.0f) << "level " << i;
    if (!level.route.closed) {
      EXPECT_LT(start.s, 1.0f) << "level " << i << ": the route starts where the truck does";
    }
    // Starting at -1 asks the first stop of an open route to lie more than 99 m along; later ones
    // must come more than 100 m after the stop before.
    float previous = -1.0f;
    for (size_t k = 0; k < level.stops.size(); ++k) {
      const StopData& stop = level.stops[k];
      const RouteHit hit = route.Nearest(stop.mark.pos);
      if (!level.route.closed) {
        EXPECT_GT(hit.s, previous + 100.0f) << "level " << i << " stop " << k;
      }
      previous = hit.s;
      if (stop.tag == "FreeMode") continue;
      // The box reaches across the whole road, whichever lane the truck is in.
      EXPECT_GE(stop.size.x / 2.0f, hit.distance + level.route.width / 2.0f) << "level " << i << " stop " << k;
      if (stop.building) {
        // The distance is from the centre line: on a 10 m road the building's position must be
        // more than 13 m out.
        EXPECT_GT(route.Nearest(stop.building->pose.pos).distance, level.route.width / 2.0f + 8.0f)
            << "level " << i << " stop " << k << ": the building stands beside the road";
      }
    }
    if (level.mode == LevelMode::Mountain || level.mode == LevelMode::City) {
      // With a pickup, stop 0 comes before the tanker is filled, so the refinery is expected as
      // stop 1.
      const size_t first = level.pickup ? 1 : 0;
      EXPECT_EQ(level.stops[first].tag, "Refinery") << "level " << i << ": the tanker is filled first";
    }
  }
}

}  // namespace
}  // namespace fh::content
