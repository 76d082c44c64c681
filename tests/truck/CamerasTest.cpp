// The small camera helpers and the pump lifter's animation events on the real gameplay scene:
// the cockpit's two views share one field of view, the race intro camera circles the grid, and
// the pump lifter's clip runs the machine sound.
#include <glm/geometric.hpp>

#include "../level/GameplayFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "truck/CameraBehaviours.h"
#include "truck/SoundManager.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

// Starts a level in each test, steps the engine and reads the scene back to see what the camera
// helpers and the pump lifter did. The helpers are not called directly: a test changes a field,
// switches an object on or just lets time pass, and the frames that follow must carry the effect
// over. Points reaches the truck's parts through the current player, so it can be used only after
// StartLevel.
class CamerasTest : public GameplayTest {
 protected:
  static TruckInteractionPoints& Points() {
    return *gm().playerSettings.player->GetComponent<TruckInteractionPoints>();
  }
};

TEST_F(CamerasTest, TheBonnetViewKeepsTheDriversFieldOfView) {
  StartLevel(15);
  SceneObject* dash = Points().dashBoard.get();
  ASSERT_TRUE(dash);
  SceneObject* seat = dash->transform()->Find("DashboardCamera")->sceneObject();
  SceneObject* bonnet = dash->transform()->Find("DashboardCamera (1)")->sceneObject();
  EXPECT_TRUE(seat->GetComponent<CockpitCamera>());
  EXPECT_TRUE(bonnet->GetComponent<WheelCamera>());
  dash->SetActive(true);
  bonnet->SetActive(true);
  // Two different values, so a bonnet camera that merely happens to start at 40 or 72 cannot pass
  // both rounds.
  for (float fov : {40.0f, 72.0f}) {
    seat->GetComponent<Camera>()->fieldOfView = fov;
    Engine::Get().Frame(kFrame);
    EXPECT_FLOAT_EQ(bonnet->GetComponent<Camera>()->fieldOfView, fov);
  }
}

TEST_F(CamerasTest, TheRaceIntroCameraCirclesTheGridAtTwentyDegreesASecond) {
  StartLevel(26);
  SceneObject* eye = SceneObject::Find("IntroCamera");
  ASSERT_TRUE(eye);
  auto* circling = eye->GetComponent<camerarotation>();
  ASSERT_TRUE(circling && circling->target);
  const glm::vec3 grid = circling->target->transform()->position();
  auto flat = [&] {
    const glm::vec3 d = eye->transform()->position() - grid;
    return glm::vec2(d.x, d.z);
  };
  const glm::vec2 before = flat();
  const double start = Time::time;
  AdvanceGameTime(1.5);
  const glm::vec2 after = flat();
  // Rounding can put the dot product just past 1, where acos gives NaN, hence the clamp. The angle
  // carries no sign, so this checks the rate and not the direction: 1.5 s should give about 30
  // degrees.
  const float turned = glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(before), glm::normalize(after)), -1.0f, 1.0f)));
  EXPECT_NEAR(turned, 20.0f * static_cast<float>(Time::time - start), 1.5f);
  EXPECT_NEAR(glm::length(after), glm::length(before), 0.01f) << "the circle is not around the grid";
  const glm::vec3 aim = glm::normalize(grid - eye->transform()->position());
  EXPECT_GT(glm::dot(eye->transform()->forward(), aim), 0.99f) << "the camera no longer faces the grid";
}

TEST_F(CamerasTest, ThePumpLiftersClipRunsTheMachineWhileItRises) {
  StartLevel(0);
  ASSERT_TRUE(SoundManager::instance && Points().lifterForPump);
  AudioSource* machine = SoundManager::instance->machineSound.get();
  ASSERT_TRUE(machine);
  Time::timeScale = 1;
  Points().lifterForPump->SetActive(true);  // as parking at a pump shows it
  Engine::Get().Frame(kFrame);
  Engine::Get().Frame(kFrame);
  EXPECT_TRUE(machine->isPlaying());
  // Long enough for the clip to reach its end, where the sound has to stop without further help.
  AdvanceGameTime(3.0);
  EXPECT_FALSE(machine->isPlaying()) << "the machine runs on after the lifter has risen";
}

}  // namespace
}  // namespace fh::test
