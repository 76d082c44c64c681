// The camera view the level start restores 1 s after the cut-scene references are taken.
#include "GameplayFixture.h"
#include "level/VehicleLinks.h"
#include "platform/render/Camera.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

// Checks which camera view a level ends up with, from a table of stored settings and expected
// results. Each case stores its view index, starts the level, and looks at the chase camera, its
// height and distance, and the dashboard before and after the delayed kSetCam call. A second test
// calls SetCameraDefault directly to cover indices inside and outside its table.
struct CameraCase {
  const char* name;
  int level;
  int storedCamera;  // -1: "CurrentCamera" absent
  bool chaseActive;
  float height;
  float distance;
  bool dashboard;
};

// An absent key must give the same result as a stored 0. The cockpit row expects the chase camera
// switched off, yet its height and distance are still compared, and on level 26 a stored 2 has no
// effect.
const CameraCase kCameraCases[] = {
    {"AbsentMeansFar", 3, -1, true, 7, 18, false},
    {"Far", 3, 0, true, 7, 18, false},
    {"Near", 17, 1, true, 6, 10, false},
    {"Cockpit", 3, 2, false, 8, 20, true},
    {"RaceIgnoresTheStoredView", 26, 2, true, 4, 10, false},
};

class CameraSetup : public GameplayTest, public ::testing::WithParamInterface<CameraCase> {
 protected:
  static SceneObject* Dashboard() { return TruckInteractionPoints::instance->dashBoard.get(); }
  // Expected values are all positive, so the -1 pair makes a camera without a chase view fail the
  // comparison instead of reading an empty optional.
  static level::ChaseView View() { return level::GetChaseView(gm().mainCamera).value_or(level::ChaseView{-1, -1}); }
};

TEST_P(CameraSetup, PutsTheStoredViewOneSecondAfterTheCutSceneReferences) {
  const CameraCase& c = GetParam();
  if (c.storedCamera >= 0) Prefs::SetInt(keys::CurrentCamera, c.storedCamera);
  StartLevel(c.level);
  ASSERT_TRUE(GameManager::instance && gm().levelReady());
  // The level's first frame after Cut_Scene_Ref: the chase camera still has its own defaults.
  EXPECT_TRUE(gm().IsCallPending(GameManager::kSetCam));
  EXPECT_FLOAT_EQ(View().height, 7);
  // The two steps close in on the one-second delay: the call must still be pending after 0.9 s and
  // be gone after about 1.05 s. Time advances in whole frames, so the gaps must stay wider than
  // one frame.
  AdvanceGameTime(0.9);
  EXPECT_TRUE(gm().IsCallPending(GameManager::kSetCam));
  AdvanceGameTime(0.15);
  EXPECT_FALSE(gm().IsCallPending(GameManager::kSetCam));
  EXPECT_EQ(gm().mainCamera->activeSelf(), c.chaseActive);
  EXPECT_FLOAT_EQ(View().height, c.height);
  EXPECT_FLOAT_EQ(View().distance, c.distance);
  EXPECT_EQ(Dashboard()->activeSelf(), c.dashboard);
  if (c.level >= 26) {
    EXPECT_FALSE(gm().mainCamera->GetComponent<Camera>()->enabled());  // until the race intro ends
  }
}

INSTANTIATE_TEST_SUITE_P(Views, CameraSetup, ::testing::ValuesIn(kCameraCases),
                         [](const ::testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

TEST_F(GameplayTest, SetCameraDefaultIgnoresIndicesOutsideItsTable) {
  StartLevel(3);
  ASSERT_TRUE(GameManager::instance && gm().levelReady());
  // Sets the near view first, 6 high and 10 away, so that an ignored index shows as these values
  // left unchanged.
  gm().SetCameraDefault(1);
  for (int outside : {4, -1}) {
    gm().SetCameraDefault(outside);
    EXPECT_TRUE(gm().mainCamera->activeSelf());
    EXPECT_FLOAT_EQ(level::GetChaseView(gm().mainCamera)->height, 6);
    EXPECT_FLOAT_EQ(level::GetChaseView(gm().mainCamera)->distance, 10);
    EXPECT_FALSE(TruckInteractionPoints::instance->dashBoard->activeSelf());
  }
  // Index 3 is the last one before the rejected 4, and it selects the dashboard view.
  gm().SetCameraDefault(3);
  EXPECT_FALSE(gm().mainCamera->activeSelf());
  EXPECT_TRUE(TruckInteractionPoints::instance->dashBoard->activeSelf());
}

}  // namespace
}  // namespace fh::test
