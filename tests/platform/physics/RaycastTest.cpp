/*
 * Casts rays along a row of boxes on the z axis and checks which one is hit, how far away and with
 * what normal. The set-up places the row, and each test varies the query, the global trigger
 * setting or the colliders themselves. Some rays are cast before a frame has run, so a query has
 * to see colliders that were only just created.
 */
#include <string>

#include "platform/physics/PhysicsFixture.h"

namespace fh::test {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  // The near faces lie at z = 1.5 (Zone), 3 (Glass), 4.5 (Wall) and 9.5 (Far). A ray from the
  // origin along +z meets them in that order, so the expected distance tells which filter was
  // applied.
  void SetUp() override {
    PhysicsTest::SetUp();
    StaticBox("Zone", {0, 0, 2}, {1, 1, 1}, true);
    StaticBox("Glass", {0, 0, 3.5f}, {1, 1, 1})->layer = Physics::kIgnoreRaycastLayer;
    StaticBox("Wall", {0, 0, 5}, {1, 1, 1});
    StaticBox("Far", {0, 0, 10}, {1, 1, 1})->layer = 8;
  }
};

struct RayCase {
  const char* what;
  int mask;
  QueryTriggerInteraction triggers;
  float maxDistance;
  const char* expected;  // null: no hit
  // Not read when no hit is expected.
  float distance;
};

TEST_F(RaycastTest, MasksTriggersAndDistanceChooseTheHit) {
  const RayCase cases[] = {
      {"defaults hit the trigger", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal,
       Physics::kInfinity, "Zone", 1.5f},
      {"ignoring triggers skips the zone and the ignore-raycast layer", Physics::kDefaultRaycastLayers,
       QueryTriggerInteraction::Ignore, Physics::kInfinity, "Wall", 4.5f},
      {"every layer includes layer 2", Physics::kAllLayers, QueryTriggerInteraction::Ignore, Physics::kInfinity,
       "Glass", 3.0f},
      {"only layer 8", 1 << 8, QueryTriggerInteraction::Collide, Physics::kInfinity, "Far", 9.5f},
      {"too short", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, 4.0f, nullptr, 0},
      {"empty mask", 0, QueryTriggerInteraction::Collide, Physics::kInfinity, nullptr, 0},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    // The direction has length 2 on purpose: distances must still come out in metres, 1.5 for the
    // zone and not 0.75.
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask, c.triggers);
    // The overload without a hit record must agree with the one that fills it.
    EXPECT_EQ(found, Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers));
    if (!c.expected) {
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->sceneObject()->name, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 0.01f);
    // The ray starts at the origin and runs along z, so the z of the hit equals the distance.
    EXPECT_NEAR(hit.point.z, c.distance, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  }
}

// Static colliders that stand still are checked cheaply each step; a change of their fields
// alone must still reach the world.
TEST_F(RaycastTest, AStillColliderFollowsChangesOfItsFields) {
  BoxCollider* wall = SceneObject::Find("Wall")->GetComponent<BoxCollider>();
  BoxCollider* zone = SceneObject::Find("Zone")->GetComponent<BoxCollider>();
  // Gives the name of the first solid hit, or an empty string on a miss, when distance keeps its
  // old value. Triggers are ignored, so Zone can only appear once it has become solid.
  auto first = [](float* distance) {
    RaycastHit hit;
    if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                          QueryTriggerInteraction::Ignore))
      return std::string();
    *distance = hit.distance;
    return hit.collider->sceneObject()->name;
  };
  float d = 0;
  // Lets the colliders settle first, so the later edits reach ones that already stand still.
  Advance(0.05);
  ASSERT_EQ(first(&d), "Wall");
  EXPECT_NEAR(d, 4.5f, 0.01f);
  // Growing around the centre z = 5 puts the near face at 5 - 1.5 = 3.5. Glass is nearer at 3 but
  // stays outside the default mask.
  wall->size = {1, 1, 3};
  Advance(0.05);
  EXPECT_EQ(first(&d), "Wall");
  EXPECT_NEAR(d, 3.5f, 0.01f) << "the grown wall";
  wall->center = {0, 0, 1};
  Advance(0.05);
  EXPECT_EQ(first(&d), "Wall");
  EXPECT_NEAR(d, 4.5f, 0.01f) << "the wall's shape moved back by its centre";
  zone->isTrigger = false;
  Advance(0.05);
  EXPECT_EQ(first(&d), "Zone") << "no longer a trigger";
  EXPECT_NEAR(d, 1.5f, 0.01f);
}

// The query names no trigger mode, so the global flag decides and the ray passes the zone.
TEST_F(RaycastTest, GlobalTriggerSettingAppliesWhenTheQueryDoesNotSay) {
  Physics::queriesHitTriggers = false;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->sceneObject()->name, "Wall");
}

// The car stands at x = 5, clear of the row, whose Far box is also on layer 8. The collider names
// the part that was hit, while rigidbody() and transform() lead to the car that owns the body.
TEST_F(RaycastTest, AHitOnAChildColliderNamesItAndItsBody) {
  SceneObject* car = SceneObject::Create("Car");
  car->transform()->set_position({5, 0, 0});
  auto* rb = car->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  SceneObject* cab = SceneObject::Create("Cab");
  cab->transform()->SetParent(car->transform(), false);
  cab->transform()->set_localPosition({0, 0, 2});
  cab->AddComponent<BoxCollider>()->size = {2, 2, 1};
  cab->layer = 8;
  SceneObject* bed = SceneObject::Create("Bed");
  bed->transform()->SetParent(car->transform(), false);
  bed->AddComponent<BoxCollider>()->size = {2, 1, 3};
  RaycastHit hit;
  // The cab's rear face is at z = 2 + 0.5, so a ray from z = 10 travels 7.5.
  ASSERT_TRUE(Physics::Raycast({5, 0.75f, 10}, {0, 0, -1}, hit, 20, 1 << 8));
  EXPECT_EQ(hit.collider->sceneObject(), cab);
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_EQ(hit.transform(), car->transform());
  EXPECT_NEAR(hit.distance, 7.5f, 0.01f);
  // Mask 1 selects layer 0 only, which leaves the bed and rules out the cab.
  ASSERT_TRUE(Physics::Raycast({5, 0.25f, -10}, {0, 0, 1}, hit, 20, 1));
  EXPECT_EQ(hit.collider->sceneObject(), bed);
}

}  // namespace
}  // namespace fh::test
