// Ropes and the two joints they are made of.
#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include "platform/physics/PhysicsFixture.h"
#include "props/DistanceJoint3D.h"
#include "props/PropTags.h"
#include "props/RopeRoot.h"

namespace fh::test {
namespace {

class RopeTest : public PhysicsTest {};

TEST_F(RopeTest, ARopeWithoutChildrenMakesNoBodies) {
  SceneObject* rope = SceneObject::Create("Rope");
  auto* root = rope->AddComponent<RopeRoot>();
  Advance(0.1);
  EXPECT_TRUE(root->CopySource.empty());
  ASSERT_TRUE(RopeRoot::RigidBodyContainer);
  EXPECT_EQ(RopeRoot::RigidBodyContainer->name, props::kRopeContainerName);
  EXPECT_EQ(RopeRoot::RigidBodyContainer->transform()->childCount(), 0);
}

TEST_F(RopeTest, TenLinksHangUnderGravityWithoutStretchingBeyondTheirLength) {
  constexpr float kLink = 0.5f;
  SceneObject* rope = nullptr;
  RopeRoot* root = nullptr;
  std::vector<Transform*> links;
  {
    // Built in one scope, as a scene is: the rope makes its twins once its links exist.
    Engine::BuildScope scope;
    rope = SceneObject::Create("Chain");
    rope->transform()->set_position({0, 10, 0});
    // Laid out sideways at first, so the chain has to swing down.
    Transform* parent = rope->transform();
    for (int i = 0; i < 10; ++i) {
      SceneObject* link = SceneObject::Create("Link" + std::to_string(i));
      link->transform()->SetParent(parent, false);
      link->transform()->set_localPosition({kLink, 0, 0});
      links.push_back(link->transform());
      parent = link->transform();
    }
    root = rope->AddComponent<RopeRoot>();
    root->ColliderRadius = 0.05f;
  }
  Advance(0.05);
  ASSERT_EQ(root->CopySource.size(), 10u);
  EXPECT_NEAR(glm::distance(root->CopySource[9]->position(), links[9]->position()), 0.0f, 0.1f)
      << "the twins start where their links are";

  Advance(10.0);
  Transform* above = rope->transform();
  for (int i = 0; i < 10; ++i) {
    // At rest a link sags by one physics step's fall below its length, never more.
    EXPECT_LE(glm::distance(links[i]->position(), above->position()), kLink * 1.02f) << "link " << i;
    above = links[i];
  }
  EXPECT_LT(links[9]->position().y, 10.0f - 3.0f) << "the chain hangs down";
  EXPECT_NEAR(links[9]->position().x, 0.0f, 1.5f) << "and has swung under its anchor";
}

TEST_F(RopeTest, ADistanceJointAtItsDistanceKeepsItsPlaceAndLosesTheVelocityAlongTheLink) {
  SceneObject* anchor = SceneObject::Create("Anchor");
  anchor->transform()->set_position({0, 5, 0});
  Rigidbody* body = DynamicBox("Bob", {2, 5, 0}, {0.2f, 0.2f, 0.2f});
  body->useGravity = false;
  auto* joint = body->sceneObject()->AddComponent<DistanceJoint3D>();
  joint->ConnectedRigidbody = anchor->transform();
  joint->Spring = 0;
  joint->Damper = 0;
  Engine::Get().Frame(0.0);
  EXPECT_FLOAT_EQ(joint->Distance, 2.0f) << "measured when it starts";
  body->set_velocity({3, 0, 1});  // 3 m/s along the link, 1 m/s across it
  Engine::Get().Frame(Time::physicsStep);
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
  EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f);
  EXPECT_NEAR(body->position().x, 2.0f, 1e-3f) << "at its distance, it is not moved along the link";
}

TEST_F(RopeTest, FrictionOneStopsTheBodyAndZeroLeavesItFree) {
  for (float friction : {1.0f, 0.0f}) {
    Rigidbody* body = DynamicBox("Puck", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
    body->useGravity = false;
    body->sceneObject()->AddComponent<FrictionJoint3D>()->Friction = friction;
    Engine::Get().Frame(0.0);
    body->set_velocity({2, 0, 0});
    body->set_angularVelocity({0, 1, 0});
    Advance(0.2);
    if (friction == 1.0f) {
      EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-4f);
      EXPECT_NEAR(glm::length(body->angularVelocity()), 0.0f, 1e-4f);
    } else {
      EXPECT_NEAR(body->velocity().x, 2.0f, 1e-3f);
      EXPECT_NEAR(body->angularVelocity().y, 1.0f, 0.05f) << "only the body's own angular drag";
    }
    Destroy(body->sceneObject());
  }
}

}  // namespace
}  // namespace fh::test
