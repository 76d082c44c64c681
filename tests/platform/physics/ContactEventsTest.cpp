/*
 * Drives boxes into trigger zones and solid colliders and counts the events each side hears.
 * Probes on the objects record enters, exits, collisions and names while frames run, and the
 * assertions then read those counts. The trigger tests share one zone standing on the ground,
 * while the collision tests build their own scene. The counts are exact on purpose: a pair
 * reported twice, or an exit reported for a switched-off zone, fails the test.
 */
#include "platform/physics/PhysicsFixture.h"

namespace fh::test {
namespace {

// The zone spans x and z from -3 to 3 and y from 0 to 4. Its floor meets the top of the ground, so
// a crate lying on the ground is still inside it.
class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because it resets the engine and would take away objects
    // made before it.
    PhysicsTest::SetUp();
    Ground();
    zone = StaticBox("Zone", {0, 2, 0}, {6, 4, 6}, true);
    zoneProbe = zone->AddComponent<ContactProbe>();
  }
  SceneObject* zone = nullptr;
  ContactProbe* zoneProbe = nullptr;
};

// With gravity off the ball keeps its height and speed. Its half size is 0.25, so it touches the
// zone at x = -3.25 after about 0.48 s and leaves it at x = 3.25 after about 1.13 s. The checks at
// 0.8 s (x = 0) and 1.5 s (x = 7) fall well inside and well past the zone.
TEST_F(TriggerTest, ABodyPassingThroughGetsOneEnterAndOneExit) {
  Physics::set_gravity({0, 0, 0});
  Rigidbody* rb = DynamicBox("Ball", {-8, 2, 0}, {0.5f, 0.5f, 0.5f});
  auto* probe = rb->sceneObject()->AddComponent<ContactProbe>();
  rb->set_velocity({10, 0, 0});
  Advance(0.8, 0.02);
  EXPECT_EQ(zoneProbe->enters, 1);
  EXPECT_EQ(zoneProbe->exits, 0);
  EXPECT_EQ(probe->enters, 1);
  ASSERT_EQ(probe->others.size(), 1u);
  EXPECT_EQ(probe->others[0], "Zone");
  Advance(0.7, 0.02);
  EXPECT_EQ(zoneProbe->enters, 1);
  EXPECT_EQ(zoneProbe->exits, 1);
  EXPECT_EQ(probe->exits, 1);
}

// The crate starts overlapping the zone and drops only half a metre, to rest at y = 0.5. Falling
// asleep must neither end the pair nor start it again.
TEST_F(TriggerTest, ABodyComingToRestInsideGetsExactlyOneEnter) {
  Rigidbody* rb = DynamicBox("Crate", {0, 1.0f, 0}, {1, 1, 1});
  Advance(5.0);
  EXPECT_TRUE(rb->IsSleeping()) << "the crate settles and sleeps inside the zone";
  EXPECT_EQ(zoneProbe->enters, 1);
  EXPECT_EQ(zoneProbe->exits, 0);
}

// Switching the zone off forgets the pair without an exit, so the crate inside counts as new when
// the zone returns: enters goes from 1 to 2 while exits stays 0.
TEST_F(TriggerTest, DeactivatingTheZoneDropsThePairAndReactivatingEntersAgain) {
  DynamicBox("Crate", {0, 1.0f, 0}, {1, 1, 1});
  Advance(3.0);
  ASSERT_EQ(zoneProbe->enters, 1);
  zone->SetActive(false);
  Advance(0.5);
  zone->SetActive(true);
  Advance(0.5);
  EXPECT_EQ(zoneProbe->enters, 2);
  EXPECT_EQ(zoneProbe->exits, 0);

  // Disabling only the collider must forget the pair in the same way as deactivating the whole
  // object, hence the third enter.
  zone->GetComponent<BoxCollider>()->set_enabled(false);
  Advance(0.2);
  zone->GetComponent<BoxCollider>()->set_enabled(true);
  Advance(0.2);
  EXPECT_EQ(zoneProbe->enters, 3);
}

// The truck has the body but no collider, and the tanker has the collider but no body. One overlap
// must therefore reach three listeners: the zone, the collider's object and the body's object.
TEST_F(TriggerTest, KinematicBodiesMeetTriggersAndChildCollidersReportToTheBodyObject) {
  SceneObject* truck = SceneObject::Create("Truck");
  truck->transform()->set_position({20, 1, 0});
  auto* rb = truck->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  auto* truckProbe = truck->AddComponent<ContactProbe>();
  SceneObject* tanker = SceneObject::Create("Tanker");
  tanker->tag = "Tanker";
  // With false the tanker keeps its local offset of zero and starts with the truck at x = 20,
  // outside the zone.
  tanker->transform()->SetParent(truck->transform(), false);
  tanker->AddComponent<BoxCollider>()->size = {2, 2, 2};
  auto* tankerProbe = tanker->AddComponent<ContactProbe>();
  Advance(0.1);
  // A kinematic body is moved through its transform, so the overlap has to be found from the new
  // pose and not from a velocity.
  truck->transform()->set_position({0, 1, 0});
  Advance(0.1);
  EXPECT_EQ(zoneProbe->enters, 1);
  ASSERT_EQ(zoneProbe->others.size(), 1u);
  EXPECT_EQ(zoneProbe->others[0], "Tanker") << "the zone sees the child collider";
  EXPECT_EQ(truckProbe->enters, 1) << "the body's object hears its child's trigger";
  EXPECT_EQ(tankerProbe->enters, 1);
  truck->transform()->set_position({20, 1, 0});
  Advance(0.1);
  EXPECT_EQ(truckProbe->exits, 1);
}

// The behaviour on a zone that deactivates itself on entry, as parking zones do.
class OneShotZone : public Component {
  FH_COMPONENT(OneShotZone)
 public:
  // This runs while events are being delivered, so pairs found in the same step may still be
  // waiting when the zone goes inactive.
  void OnTriggerEnter(Collider&) override { sceneObject()->SetActive(false); }
};

// The three parts, at z = -1, 0 and 1, all lie inside the zone from the first step. The truck must
// still hear a single enter, although three colliders overlap and the zone goes inactive on the
// first event.
TEST_F(TriggerTest, AZoneThatDeactivatesItselfIsHeardOnceByABodyWithSeveralColliders) {
  auto* sensor = SceneObject::Create("Sensor");  // earlier id: the truck hears each pair first
  SceneObject* truck = SceneObject::Create("Truck");
  truck->transform()->set_position({0, 1, 0});
  for (float z : {-1.0f, 0.0f, 1.0f}) {
    SceneObject* part = SceneObject::Create("Part");
    part->transform()->SetParent(truck->transform(), false);
    part->transform()->set_localPosition({0, 0, z});
    part->AddComponent<BoxCollider>()->size = {1, 1, 0.9f};
  }
  auto* rb = truck->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  auto* probe = truck->AddComponent<ContactProbe>();
  zone->AddComponent<OneShotZone>();
  (void)sensor;
  Advance(0.1);
  EXPECT_EQ(probe->enters, 1);
  EXPECT_FALSE(zone->activeSelf());
}

// The cab's centre is 1.5 m ahead of the truck's, so it enters the zone first and leaves it first.
// The body's enter belongs to its first overlapping collider and its exit to the last one leaving.
// The truck's own box clears the zone when its centre passes x = 4, after 1.6 s.
TEST_F(TriggerTest, ABodyWithSeveralCollidersIsHeardOnceAndLeavesOnce) {
  Physics::set_gravity({0, 0, 0});
  SceneObject* truck = SceneObject::Create("Truck");
  truck->transform()->set_position({-12, 2, 0});
  truck->AddComponent<BoxCollider>()->size = {2, 1, 1};
  SceneObject* cab = SceneObject::Create("Cab");
  cab->transform()->SetParent(truck->transform(), false);
  cab->transform()->set_localPosition({1.5f, 0, 0});
  cab->AddComponent<BoxCollider>();
  auto* cabProbe = cab->AddComponent<ContactProbe>();
  auto* rb = truck->AddComponent<Rigidbody>();
  auto* truckProbe = truck->AddComponent<ContactProbe>();
  rb->set_velocity({10, 0, 0});
  Advance(1.2, 0.02);  // both colliders are inside now
  EXPECT_EQ(zoneProbe->enters, 1) << "the zone hears the truck once";
  EXPECT_EQ(truckProbe->enters, 1) << "the truck hears the zone once";
  EXPECT_EQ(cabProbe->enters, 1) << "the cab hears its own overlap";
  EXPECT_EQ(zoneProbe->exits + truckProbe->exits, 0);
  Advance(1.0, 0.02);
  EXPECT_EQ(zoneProbe->exits, 1);
  EXPECT_EQ(truckProbe->exits, 1);
  EXPECT_EQ(cabProbe->exits, 1);
}

// The crate falls 2.5 m before touching, which gives about 7 m/s, so the limit of -5 leaves room
// for stepping. The ground has no Rigidbody, so the crate's record holds a null body.
TEST_F(PhysicsTest, CollisionEnterReachesBothSidesOnceWithTheOtherObject) {
  SceneObject* ground = Ground();
  auto* groundProbe = ground->AddComponent<ContactProbe>();
  Rigidbody* rb = DynamicBox("Crate", {0, 3, 0}, {1, 1, 1});
  auto* probe = rb->sceneObject()->AddComponent<ContactProbe>();
  Advance(2.0);
  EXPECT_EQ(probe->collisions, 1);
  EXPECT_EQ(groundProbe->collisions, 1);
  EXPECT_EQ(probe->lastCollision.sceneObject, ground);
  EXPECT_EQ(probe->lastCollision.rigidbody, nullptr);
  EXPECT_EQ(groundProbe->lastCollision.rigidbody, rb);
  EXPECT_LT(probe->lastCollision.relativeVelocity.y, -5.0f) << "falling onto the ground";
  ASSERT_FALSE(probe->lastCollision.contacts.empty());
  EXPECT_GT(probe->lastCollision.contacts[0].normal.y, 0.9f) << "the normal points from the ground to the crate";
}

// The car's front face has 4.5 m to cover and arrives after about 0.45 s. The position is compared
// exactly because the impact may not shift a kinematic body at all.
TEST_F(PhysicsTest, AKinematicBodyHitByADynamicOneHearsTheCollision) {
  Physics::set_gravity({0, 0, 0});
  Rigidbody* wall = DynamicBox("HeldTruck", {0, 0, 0}, {2, 2, 2});
  wall->isKinematic = true;
  auto* probe = wall->sceneObject()->AddComponent<ContactProbe>();
  Rigidbody* car = DynamicBox("TrafficCar", {0, 0, 6}, {1, 1, 1});
  car->set_velocity({0, 0, -10});
  Advance(1.0);
  EXPECT_EQ(probe->collisions, 1);
  ASSERT_EQ(probe->others.size(), 1u);
  EXPECT_EQ(probe->others[0], "TrafficCar");
  EXPECT_EQ(wall->transform()->position(), glm::vec3(0.0f));
}

// Setting the pair (8, 9) must also answer for (9, 8). Without the rule the ghost would rest at y
// = 0.5; falling freely for 1 s takes it to about -2.9.
TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
  SceneObject* ground = Ground();
  ground->layer = 9;
  Rigidbody* ghost = DynamicBox("Ghost", {0, 2, 0}, {1, 1, 1});
  ghost->sceneObject()->layer = 8;
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  Advance(1.0);
  EXPECT_LT(ghost->transform()->position().y, -1.0f);
}

}  // namespace
}  // namespace fh::test
