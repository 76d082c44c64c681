/*
 * Checks how bodies move: drag, gravity, kinematic holding, teleports, sleep, time scale,
 * parenting and removal from the world. Tests using kStep run one physics step per frame, so
 * velocities can be compared with a formula after a known number of steps. The others rely on
 * Advance and on a step count that follows scaled time. Transforms and bodies are written from
 * both sides, and several tests pin down which side wins.
 */
#include <cmath>

#include "platform/physics/PhysicsFixture.h"

namespace fh::test {
namespace {

// One physics step per frame, so step counts are exact.
constexpr double kStep = 0.02;

struct DragCase {
  float drag;
  int steps;
};

class DragTest : public PhysicsTest, public ::testing::WithParamInterface<DragCase> {};

// Each step divides the speed by 1 + drag * 0.02. Drag 50 halves it, so five steps take 10 down to
// 0.3125. A rule of 1 - drag * step would give 0 there, so the high values tell the two apart.
TEST_P(DragTest, VelocityShrinksByOneOverOnePlusDragTimesStepEachStep) {
  Physics::set_gravity({0, 0, 0});
  Rigidbody* rb = DynamicBox("Puck", {0, 10, 0}, {1, 1, 1});
  rb->drag = GetParam().drag;
  rb->angularDrag = GetParam().drag;
  rb->set_velocity({10, 0, 0});
  rb->set_angularVelocity({0, 2, 0});
  for (int i = 0; i < GetParam().steps; ++i) Engine::Get().Frame(kStep);
  const float factor = std::pow(1.0f / (1.0f + GetParam().drag * 0.02f), GetParam().steps);
  EXPECT_NEAR(rb->velocity().x, 10.0f * factor, 1e-3f);
  EXPECT_NEAR(rb->angularVelocity().y, 2.0f * factor, 1e-3f);
}

// Drag 0 gives a factor of 1 and shows that nothing else slows the body.
INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
                         ::testing::Values(DragCase{0, 10}, DragCase{0.025f, 50}, DragCase{1, 25}, DragCase{10, 10},
                                           DragCase{50, 5}));

TEST_F(PhysicsTest, GravitySettingAndUseGravity) {
  Rigidbody* falling = DynamicBox("Falling", {0, 100, 0}, {1, 1, 1});
  Rigidbody* floating = DynamicBox("Floating", {10, 100, 0}, {1, 1, 1});
  floating->useGravity = false;
  Advance(1.0, kStep);
  EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
  // Stepping 50 times differs from the exact fall of 4.905 m by about 0.1 m, which the tolerance
  // allows.
  EXPECT_NEAR(falling->transform()->position().y, 100 - 0.5f * 9.81f, 0.2f);
  EXPECT_FLOAT_EQ(floating->transform()->position().y, 100);

  Physics::set_gravity({0, -2, 0});
  // The body is already falling, so only the change in speed shows the new gravity.
  const float before = falling->velocity().y;
  Advance(1.0, kStep);
  EXPECT_NEAR(falling->velocity().y - before, -2.0f, 0.05f);
  EXPECT_EQ(Physics::gravity(), glm::vec3(0, -2, 0));
}

// After half a second the truck falls at about 4.9 m/s. Going kinematic must drop that speed: one
// step after release it should be about -0.2, not -5.1.
TEST_F(PhysicsTest, KinematicBodyHoldsStillIsNotPushedAndFallsFromRestWhenReleased) {
  Ground();
  Rigidbody* body = DynamicBox("Truck", {0, 5, 0}, {2, 1, 4}, 3400);
  Advance(0.5, kStep);
  ASSERT_LT(body->velocity().y, -3.0f);
  body->isKinematic = true;
  const glm::vec3 held = body->transform()->position();
  Rigidbody* rock = DynamicBox("Rock", held + glm::vec3(0, 3, 0), {1, 1, 1}, 500);
  rock->set_velocity({0, -10, 0});
  Advance(2.0, kStep);
  EXPECT_EQ(body->transform()->position(), held);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  // The half heights add up to 1, so a rock at rest on the truck is 1 m above its centre.
  EXPECT_GT(rock->transform()->position().y, held.y + 0.9f) << "the rock lands on the held truck";

  body->isKinematic = false;
  Engine::Get().Frame(kStep);
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.02f, 0.05f) << "released from rest, not with the old speed";
}

// No frame runs between the move and the two rays, so queries must pick up the new transform by
// themselves. The frames that follow must not write the old pose back.
TEST_F(PhysicsTest, KinematicBodyFollowsItsTransform) {
  Rigidbody* platform = DynamicBox("Platform", {0, 0, 0}, {4, 1, 4});
  platform->isKinematic = true;
  Engine::Get().Frame(kStep);
  platform->transform()->set_position({20, 0, 0});
  EXPECT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
  Advance(0.5, kStep);
  EXPECT_EQ(platform->transform()->position(), glm::vec3(20, 0, 0));
}

// The step starts from the new place: 100 + 5 * 0.02 = 100.1. The jump itself must not be turned
// into speed.
TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  Physics::set_gravity({0, 0, 0});
  Rigidbody* rb = DynamicBox("Car", {0, 0, 0}, {1, 1, 1});
  rb->set_velocity({5, 0, 0});
  Engine::Get().Frame(kStep);
  rb->transform()->set_position({100, 0, 0});
  Engine::Get().Frame(kStep);
  EXPECT_NEAR(rb->transform()->position().x, 100.1f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f);
}

// Sleep discards the velocity, so the 3 m/s does not return on waking. AddForce wakes the body at
// once, before a frame runs, and VelocityChange adds its 10 m/s whatever the mass.
TEST_F(PhysicsTest, SleepStopsTheBodyUntilSomethingMovesIt) {
  Physics::set_gravity({0, 0, 0});
  Rigidbody* rb = DynamicBox("Crate", {0, 0, 0}, {1, 1, 1});
  rb->set_velocity({3, 0, 0});
  Engine::Get().Frame(kStep);
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
  Advance(0.5, kStep);
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({0, 0, 10}, ForceMode::VelocityChange);
  EXPECT_FALSE(rb->IsSleeping());
  Engine::Get().Frame(kStep);
  EXPECT_NEAR(rb->velocity().z, 10.0f, 1e-4f);
}

// Steps are 0.02 s of scaled time. One real second at scale 0.1 gives 0.1 s, so 5 steps, and a
// second at full scale adds 50, making 55.
TEST_F(PhysicsTest, StepsFollowTheTimeScaleAndStandStillAtZero) {
  Rigidbody* rb = DynamicBox("Ball", {0, 100, 0}, {1, 1, 1});
  const int64_t start = PhysicsWorld::Get().stepCount();
  Time::timeScale = 0;
  Advance(1.0);
  EXPECT_EQ(PhysicsWorld::Get().stepCount(), start);
  EXPECT_EQ(rb->transform()->position().y, 100);
  Time::timeScale = 0.1f;
  Advance(1.0);
  EXPECT_EQ(PhysicsWorld::Get().stepCount() - start, 5);
  Time::timeScale = 1;
  Advance(1.0);
  EXPECT_EQ(PhysicsWorld::Get().stepCount() - start, 55);
}

// Motion that the simulation gives the parent must leave the child's world pose alone, while a
// move made through the transform carries it along: the trailer goes from z = -10 to 40 with the
// truck's 50 m.
TEST_F(PhysicsTest, ChildBodiesKeepTheirOwnSimulationUnderAMovingParent) {
  Physics::set_gravity({0, 0, 0});
  Rigidbody* parent = DynamicBox("Truck", {0, 0, 0}, {2, 1, 4});
  Rigidbody* child = DynamicBox("Trailer", {0, 0, -10}, {2, 1, 8});
  child->transform()->SetParent(parent->transform());
  parent->set_velocity({10, 0, 0});
  Advance(1.0, kStep);
  EXPECT_NEAR(parent->transform()->position().x, 10.0f, 0.05f);
  EXPECT_NEAR(child->transform()->position().x, 0.0f, 1e-3f) << "the trailer is not dragged by its parent transform";

  parent->transform()->set_position({0, 0, 50});  // a respawn moves the whole rig
  Engine::Get().Frame(kStep);
  EXPECT_NEAR(child->transform()->position().z, 40.0f, 1e-3f);
}

TEST_F(PhysicsTest, EngineResetEmptiesTheWorldAndRestoresGravity) {
  Physics::set_gravity({0, -1, 0});
  Ground();
  DynamicBox("Box", {0, 2, 0}, {1, 1, 1});
  Advance(0.2, kStep);
  // Physics::Init is not called again, so the world must work after a reset alone. In 0.2 s the
  // default gravity gives about -1.96 m/s, where the old setting would give only -0.2.
  Engine::Get().Reset();
  EXPECT_EQ(Physics::gravity(), Physics::kDefaultGravity);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
  Rigidbody* rb = DynamicBox("Again", {0, 2, 0}, {1, 1, 1});
  Advance(0.2, kStep);
  EXPECT_LT(rb->velocity().y, -1.5f);
}

TEST_F(PhysicsTest, SceneUnloadTakesTheBodiesOut) {
  Ground();
  DynamicBox("Box", {0, 2, 0}, {1, 1, 1});
  Advance(0.1, kStep);
  Engine::Get().UnloadSceneObjects();
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
  // Stepping on after the unload checks that the world no longer reaches for the removed bodies.
  Advance(0.1, kStep);
}

}  // namespace
}  // namespace fh::test
