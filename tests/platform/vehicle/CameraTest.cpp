/*
 * Drives the chase camera, the camera switcher and the orbit camera for short spans and compares
 * camera positions, view directions or the active camera with worked values. A car without
 * rotation faces +Z, so a camera behind it has a smaller z. Orbit input goes through the static
 * VehicleInput::look, which has to be set before driving and cleared afterwards.
 */
#include <cmath>

#include "platform/vehicle/CameraManager.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/OrbitCamera.h"
#include "platform/vehicle/VehicleFixture.h"

namespace fh::test {
namespace {

TEST_F(VehicleTest, TheChaseCameraSettlesBehindAndAboveTheCarAndSwingsAfterItsTurns) {
  SceneObject* car = SceneObject::Create("Car");
  car->transform()->set_position({10, 0, 10});
  SceneObject* cam = SceneObject::Create("ChaseCamera");
  auto* chase = cam->AddComponent<CarCamera>();
  chase->playerCar = car->transform();
  chase->height = 7;
  chase->distance = 18;
  Drive(0.02);
  // 18 behind a car at z = 10 is z = -8, and 7 above it is y = 7. The first update must place the
  // camera there directly.
  EXPECT_NEAR(glm::distance(cam->transform()->position(), glm::vec3(10, 7, -8)), 0, 1e-3f) << "met without lag";
  // A line from the camera to the car gives 18 / sqrt(18 * 18 + 7 * 7), about 0.93, so 0.9 leaves
  // room for the downward tilt.
  EXPECT_GT(glm::dot(cam->transform()->forward(), glm::vec3(0, 0, 1)), 0.9f);

  car->transform()->set_angles({0, 90, 0});  // now facing +X
  Drive(0.1);
  const glm::vec3 swinging = cam->transform()->position();
  EXPECT_GT(swinging.z, -8.0f + 0.5f) << "swinging round, not there yet";
  Drive(4.0);
  // Behind a car facing +X means smaller x: 10 - 18 = -8.
  EXPECT_NEAR(glm::distance(cam->transform()->position(), glm::vec3(-8, 7, 10)), 0, 0.1f);

  chase->height = 6;
  chase->distance = 10;
  car->transform()->set_position({10, 2, 10});
  Drive(4.0);
  // Height counts from the car, 2 + 6 = 8, and x is 10 - 10 = 0.
  EXPECT_NEAR(glm::distance(cam->transform()->position(), glm::vec3(0, 8, 10)), 0, 0.1f);
}

TEST_F(VehicleTest, TheCameraManagerShowsOneCameraAndWrapsToTheChaseCamera) {
  SceneObject* rig = SceneObject::Create("CameraManager");
  auto* manager = rig->AddComponent<CameraManager>();
  std::vector<SceneObject*> cams;
  for (const char* name : {"Chase", "Cockpit", "Wheel", "Orbit"}) {
    cams.push_back(SceneObject::Create(name));
    manager->cameras.emplace_back(cams.back());
  }
  // Gives -1 unless exactly one camera is active, so none or several fail the comparison too.
  auto active = [&] {
    int which = -1, count = 0;
    for (size_t i = 0; i < cams.size(); ++i)
      if (cams[i]->activeSelf()) which = static_cast<int>(i), ++count;
    return count == 1 ? which : -1;
  };
  Drive(0.02);
  EXPECT_EQ(active(), 0);
  const int expected[] = {1, 2, 3, 0, 1};
  for (int e : expected) {
    manager->ChangeCamera();
    EXPECT_EQ(active(), e);
    EXPECT_EQ(manager->cameraChangeCount, e);
  }
  // Counts past the end go back to camera 0 and are not taken modulo 4, where 5 + 1 would give 2.
  for (int count : {5, 10}) {  // what the showcase sets before its camera change
    manager->cameraChangeCount = count;
    EXPECT_TRUE(manager->CallOperation(CameraManager::kChangeCamera));
    EXPECT_EQ(active(), 0);
  }
}

TEST_F(VehicleTest, TheOrbitCameraCirclesItsTargetWithinItsLimits) {
  SceneObject* car = SceneObject::Create("Car");
  SceneObject* cam = SceneObject::Create("Orbit");
  auto* orbit = cam->AddComponent<OrbitCamera>();
  orbit->target = car->transform();
  orbit->y = 0;
  Drive(0.02);
  // The orbit centre is 1 above the target, and the camera starts 10 behind it.
  EXPECT_NEAR(glm::distance(cam->transform()->position(), glm::vec3(0, 1, -10)), 0, 1e-3f);
  // Dividing by xSpeed asks for a quarter turn whatever the speed is; -1000 drives y far past its
  // upper limit to show the clamp.
  VehicleInput::look = {90 / orbit->xSpeed, -1000};
  Drive(0.02);
  VehicleInput::look = {0, 0};
  EXPECT_NEAR(orbit->y, orbit->yMaxLimit, 1e-4f);
  // Measured from the orbit centre: turning and clamping must not change the distance.
  EXPECT_NEAR(glm::distance(cam->transform()->position(), glm::vec3(0, 1, 0)), orbit->distance, 1e-3f);
  EXPECT_LT(cam->transform()->position().x, -0.5f) << "swung round towards -X, looking at +X";
  EXPECT_GT(glm::dot(cam->transform()->forward(), glm::normalize(glm::vec3(0, 1, 0) - cam->transform()->position())),
            0.999f);
}

}  // namespace
}  // namespace fh::test
