// The world props on the real levels: each level of the props file builds them, and they act
// when the truck comes by.
#include <algorithm>

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include "level/GameplayFixture.h"
#include "platform/anim/Animator.h"
#include "props/BarrierScript.h"
#include "props/CarAlarmEnable.h"
#include "props/PropTags.h"
#include "props/RockFallingScript.h"
#include "props/RopeRoot.h"

namespace fh::test {
namespace {

// Starts real levels and checks that their props are built under the "Hazards" object and react to
// the truck. The tests first let the props run with the truck at its start, then move the truck by
// setting its transform and advance game time, so a changed state can be put down to its arrival.
// The city test needs no truck and only looks at what stands or hangs there.
class HazardsOnLevelsTest : public GameplayTest {
 protected:
  static SceneObject* Hazards() { return SceneObject::Find("Hazards"); }
  template <class T>
  static std::vector<T*> Props() {
    // A level without the group yields an empty list, so the count checks fail with a message
    // instead of a null access.
    SceneObject* group = Hazards();
    return group ? group->GetComponentsInChildren<T>() : std::vector<T*>{};
  }
  static SceneObject* TruckObject() { return SceneObject::FindTagged(props::kPlayerTag); }
};

TEST_F(HazardsOnLevelsTest, MountainRocksWaitOnTheHillsideAndFallWhenTheTruckComesNear) {
  const std::vector<std::string> lines = StartLevel(3);
  EXPECT_THAT(Errors(lines), ::testing::IsEmpty());
  std::vector<RockFallingScript*> rocks = Props<RockFallingScript>();
  ASSERT_EQ(rocks.size(), 3u);
  AdvanceGameTime(0.5);
  for (RockFallingScript* rock : rocks) EXPECT_FALSE(rock->falling()) << "the truck starts far from every rock";

  // Put the truck beside the first rock: it falls and comes to rest on the ground below.
  RockFallingScript* rock = rocks.front();
  const glm::vec3 start = rock->transform()->position();
  SceneObject* truck = TruckObject();
  ASSERT_NE(truck, nullptr);
  // Places the truck 8 below the rock and 30 along z, about 31 units away, which is near enough to
  // set it off without standing under it.
  truck->transform()->set_position(start + glm::vec3(0, -8, 30));
  AdvanceGameTime(4.0);
  EXPECT_TRUE(rock->falling());
  EXPECT_LT(rock->transform()->position().y, start.y - 4.0f);
  EXPECT_FALSE(rocks.back()->falling()) << "a rock farther along still waits";
}

TEST_F(HazardsOnLevelsTest, TheRefineryBarrierLiftsForTheTruck) {
  StartLevel(19);
  std::vector<BarrierScript*> barriers = Props<BarrierScript>();
  ASSERT_EQ(barriers.size(), 1u);
  auto* animator = barriers[0]->GetComponent<Animator>();
  // Confirms the gate is closed beforehand; otherwise a barrier that is open from the start would
  // pass the later check.
  AdvanceGameTime(0.5);
  EXPECT_FALSE(animator->GetBool(props::kOpenGate));
  SceneObject* truck = TruckObject();
  Transform* b = barriers[0]->transform();
  // Ten units behind the barrier along its forward axis and three to its right, worked out from
  // its own axes so the spot holds whichever way the barrier faces.
  truck->transform()->set_position(b->position() + b->forward() * -10.0f + b->right() * 3.0f);
  AdvanceGameTime(2.0);
  EXPECT_TRUE(animator->GetBool(props::kOpenGate));
}

TEST_F(HazardsOnLevelsTest, CityLevelsHaveParkedCarsAndAChainCraneHangs) {
  StartLevel(24);
  EXPECT_GE(Props<CarAlarmEnable>().size(), 4u);
  std::vector<RopeRoot*> ropes = Props<RopeRoot>();
  ASSERT_EQ(ropes.size(), 1u);
  EXPECT_EQ(ropes[0]->CopySource.size(), 12u);
  // Gives the chain time to drop and settle before the position of its last link is measured.
  AdvanceGameTime(3.0);
  const Transform* hook = ropes[0]->CopyDestination.back().get();
  const glm::vec3 top = ropes[0]->transform()->position();
  EXPECT_LT(hook->position().y, top.y - 3.0f) << "the chain hangs from the jib";
  // Only x and z are compared, so this tests that the last link hangs straight below the top,
  // within half a unit, however long the chain is.
  EXPECT_NEAR(glm::distance(glm::vec2(hook->position().x, hook->position().z), glm::vec2(top.x, top.z)), 0.0f, 0.5f);
}

}  // namespace
}  // namespace fh::test
