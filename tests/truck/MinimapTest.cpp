// The minimap rig and the map icon on the real gameplay scene: under the truck once the map is
// shown, again after a trailer swap, and still over the truck after it has moved far.
#include <glm/geometric.hpp>

#include "../level/GameplayFixture.h"
#include "platform/render/Camera.h"
#include "truck/MinimapCameras.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

class MinimapTest : public GameplayTest {
 protected:
  static Transform* Truck() { return gm().playerSettings.player->transform(); }
  static void ExpectUnderTruck() {
    ASSERT_TRUE(MiniMapCameraFollow::instance);
    MiniMapCameraFollow& follow = *MiniMapCameraFollow::instance;
    EXPECT_EQ(follow.transform()->parent(), Truck());
    EXPECT_LT(glm::length(follow.transform()->localPosition()), 1e-4f);
    ASSERT_TRUE(follow.MiniMapPlayerIcon);
    EXPECT_EQ(follow.MiniMapPlayerIcon->transform()->parent(), Truck());
    EXPECT_LT(glm::length(follow.MiniMapPlayerIcon->transform()->localPosition()), 1e-4f);
    EXPECT_GT(glm::dot(follow.MiniMapPlayerIcon->transform()->forward(), Truck()->forward()), 0.999f)
        << "the map's arrow does not point the truck's way";
    Camera* eye = follow.sceneObject()->GetComponentInChildren<Camera>();
    ASSERT_TRUE(eye && eye->enabled());
    const glm::vec3 d = eye->transform()->position() - Truck()->position();
    EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 1.0f) << "the map is not centred on the truck";
  }
};

TEST_F(MinimapTest, MapRidesUnderTheTruckAfterATrailerSwapAndAFarDrive) {
  StartLevel(15);
  ASSERT_TRUE(GameManager::instance && gm().playerSettings.player);
  ASSERT_TRUE(RunUntil([] { return MiniMapCameraFollow::instance != nullptr; }, 10.0));
  ExpectUnderTruck();

  gm().playerswitching();
  Engine::Get().Frame(kFrame);
  ExpectUnderTruck();

  Time::timeScale = 1;
  Truck()->set_position(Truck()->position() + Truck()->forward() * 300.0f);
  for (int i = 0; i < 10; ++i) Engine::Get().Frame(kFrame);
  ExpectUnderTruck();
}

// The map's halo hangs under the truck two seconds in, turned half round, and goes with it.
TEST_F(MinimapTest, TheHaloHangsUnderTheTruckTwoSecondsIn) {
  StartLevel(15);
  MiniMapPlayer* halo = FindFirst<MiniMapPlayer>(true);
  ASSERT_TRUE(halo);
  const double shown = Time::time;
  ASSERT_TRUE(RunUntil([&] { return halo->transform()->parent() == Truck(); }, 60.0));
  EXPECT_GE(Time::time - shown, MiniMapPlayer::kDelay - 1e-3);
  EXPECT_LT(glm::length(halo->transform()->localPosition() - MiniMapPlayer::kUnderTruck), 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(halo->transform()->localRotation(), halo->rotation)), 1.0f, 1e-4f);
  EXPECT_LT(glm::dot(halo->transform()->forward(), Truck()->forward()), -0.99f);
}

}  // namespace
}  // namespace fh::test
