// The car showcase scenes, the free-look camera of free driving and the course's parking arrow,
// caption and respawn ring, on the real scenes of the build list.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../level/GameplayFixture.h"
#include "content/Scenes.h"
#include "content/kit/ShowcaseScene.h"
#include "content/kit/StuntScenes.h"
#include "kit/CanvasController.h"
#include "menu/AnimationEvents.h"
#include "menu/CaptionScript.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "truck/CarChange.h"
#include "truck/MinimapCameras.h"
#include "truck/PlayerCamera.h"

namespace fh::test {
namespace {

// Load, Frames and Seconds move the engine on in steps of kFrame, and nothing in a scene changes
// between those calls except through what a test calls itself.
class ShowcaseTest : public GameplayTest {
 protected:
  static std::vector<std::string> Load(const char* scene, int frames = 3) {
    SceneManager::LoadSceneNow(SceneManager::BuildIndexOf(scene));
    Frames(frames);
    return Errors(Log::TakeLines());
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(kFrame);
  }
  // The cast drops the fraction and the extra frame makes up for it, so the wait is not cut short.
  // With a frame of 0.02 s, 0.25 s would be 12.5 frames and runs as 13.
  static void Seconds(double s) { Frames(static_cast<int>(s / kFrame) + 1); }
  // A car counts as driving only with both control and a running engine. It must carry a
  // VehicleController, because the pointer is used without a check.
  static bool Driving(const Ref<SceneObject>& car) {
    const VehicleController* vc = car->GetComponent<VehicleController>();
    return vc->canControl && vc->engineRunning;
  }
};

TEST_F(ShowcaseTest, StepsWrapBothWaysAndADriveEndsByItselfAtTheSelectAngle) {
  EXPECT_EQ(Load(content::kCarShowcaseSceneName), std::vector<std::string>{});
  CarChange2* show = FindFirst<CarChange2>();
  ASSERT_TRUE(show);
  ASSERT_EQ(show->objects.size(), 2u);
  EXPECT_EQ(show->objects[0]->name, showcase::kOdi);
  EXPECT_EQ(show->objects[1]->name, showcase::kSports);
  for (const auto& car : show->objects) EXPECT_FALSE(Driving(car)) << car->name << " is not parked";

  show->CallOperation(CarChange2::kLeft);
  EXPECT_EQ(show->activeObjectIdx, 1) << "back from the first car is the last";
  show->CallOperation(CarChange2::kRight);
  EXPECT_EQ(show->activeObjectIdx, 0) << "on from the last car is the first";
  // The two steps before this one cancel out, so this one leaves car 1 chosen, and the rest of the
  // test flies to that car and drives it.
  show->CallOperation(CarChange2::kRight);
  Seconds(4);  // the camera flies in front of the chosen car
  Camera* eye = show->mainCamera.get();
  ASSERT_TRUE(eye);
  // The goal is worked out from the camera's own forward direction: the car has to lie 8 units
  // ahead of the eye, which is raised by 0.2. The limit of 0.3 accepts a flight that has not fully
  // settled.
  const glm::vec3 goal =
      show->objects[1]->transform()->position() - 8.0f * eye->transform()->forward() + glm::vec3(0, 0.2f, 0);
  EXPECT_LT(glm::length(eye->transform()->position() - goal), 0.3f);

  show->CallOperation(CarChange2::kCarMove);
  EXPECT_FALSE(CarChange2::selectScreen);
  EXPECT_TRUE(Driving(show->objects[1]));
  EXPECT_FALSE(Driving(show->objects[0]));
  CarCamera* chase = FindFirst<CarCamera>(true);
  EXPECT_EQ(chase->playerCar.get(), show->objects[1]->transform());
  EXPECT_TRUE(chase->enabled()) << "nothing follows the drive";
  // The two waits bracket the end of the drive. The first stops half a second short of
  // kDriveSeconds and the second ends about 0.2 s past it, so the select screen must return in
  // between without a call from the test.
  Seconds(CarChange2::kDriveSeconds - 0.5);
  EXPECT_FALSE(CarChange2::selectScreen) << "the drive ended early";
  Seconds(0.7);
  EXPECT_TRUE(CarChange2::selectScreen);
  EXPECT_FALSE(Driving(show->objects[1]));
  const glm::vec3 angles = eye->transform()->angles();
  EXPECT_NEAR(angles.x, 10, 0.1f);
  // Adding 360 before the remainder makes equal headings compare equal: a yaw of -70 becomes 290,
  // and a yaw of 290 becomes 650 and then 290 again.
  EXPECT_NEAR(std::fmod(angles.y + 360.0f, 360.0f), 290, 0.1f);
  EXPECT_FLOAT_EQ(eye->fieldOfView, CarChange2::kFieldOfView);
  EXPECT_TRUE(eye->sceneObject()->activeInHierarchy());
  EXPECT_FALSE(chase->enabled());
}

// The immediate-mode showcase: its buttons are real buttons on the screen.
TEST_F(ShowcaseTest, TheDrawnButtonsStepSelectAndBringBackTheSelectScreen) {
  EXPECT_EQ(Load(content::kCarShowcaseGuiSceneName), std::vector<std::string>{});
  CarChange* show = FindFirst<CarChange>();
  ASSERT_TRUE(show && show->objects.size() >= 2);
  EXPECT_EQ(show->objects[0]->name, showcase::kOdi);
  const glm::vec2 screen = UiSystem::Get().screenSize();
  // Press and release get a frame each, so the interface can see the button go down and come up.
  // Shares of the screen keep the positions right at whatever size the screen reports.
  auto click = [&](float x, float y) {  // a button's centre, as shares of the screen
    Input::FeedMousePosition({x * screen.x, y * screen.y});
    Input::FeedMouseButton(0, true);
    Frames(1);
    Input::FeedMouseButton(0, false);
    Frames(1);
  };
  // The row begins at 0.12 of the height and a button is 0.175 tall, so its middle is at 0.2075.
  // The 0.0875 added to each x is half of a button's width in the same way.
  const float middle = 0.12f + 0.175f / 2;
  click(0.75f + 0.0875f, middle);
  EXPECT_EQ(show->activeObjectIdx, 1) << "Next";
  click(0.12f + 0.0875f, middle);
  EXPECT_EQ(show->activeObjectIdx, 0) << "Previous";
  // This wraps from car 0 to the last one, which is why the checks on driving below look at
  // objects.back().
  click(0.12f + 0.0875f, middle);
  EXPECT_EQ(show->activeObjectIdx, static_cast<int>(show->objects.size()) - 1) << "Previous wraps round";
  click(0.4f + 0.0875f, middle);
  EXPECT_FALSE(show->selectScreen) << "Select";
  EXPECT_TRUE(Driving(show->objects.back()));
  Seconds(8);
  EXPECT_FALSE(show->selectScreen) << "this drive lasts until the player ends it";
  // This button has its own place, with its centre at 0.2625 of the height instead of the row's
  // 0.2075.
  click(0.4f + 0.0875f, 0.175f + 0.0875f);
  EXPECT_TRUE(show->selectScreen) << "Select Screen";
  EXPECT_FALSE(Driving(show->objects.back()));
}

// Free driving's camera: pitched between 30 and 50 degrees whatever the pointer does, at its
// offset from the pivot over the car, and pulled in before a wall.
TEST_F(ShowcaseTest, TheFreeLookCameraStaysBetween30And50DegreesAndInFrontOfWalls) {
  EXPECT_EQ(Load(content::kFreeModeSceneName), std::vector<std::string>{});
  PlayerCamera* look = FindFirst<PlayerCamera>();
  ASSERT_TRUE(look && look->targetTransform && look->Cam());
  struct Case {
    glm::vec2 motion;  // pixels a frame, y down
    int frames;
    float pitch;       // expected currentY afterwards, or NaN: anywhere within the limits
  };
  // The rows run in order on one camera, each from the pitch the last one left. Moving 400 pixels
  // down for ten frames ends at the upper limit of 50, and the same way up returns to 30. The last
  // row swings far sideways, so mainly the range of the yaw is at stake.
  const Case cases[] = {{{0, 0}, 1, 30}, {{0, 400}, 10, 50}, {{0, -400}, 10, 30}, {{3000, 37}, 5, NAN}};
  for (const Case& c : cases) {
    for (int i = 0; i < c.frames; ++i) {
      Input::FeedMouseMotion(c.motion);
      Frames(1);
    }
    // NaN equals nothing, itself included, so comparing against it would fail whatever the pitch
    // was.
    if (!std::isnan(c.pitch)) {
      EXPECT_FLOAT_EQ(look->currentY, c.pitch) << "after " << c.motion.y;
    }
    EXPECT_GE(look->currentY, 30.0f);
    EXPECT_LE(look->currentY, 50.0f);
    EXPECT_GE(look->currentX, 0.0f);
    EXPECT_LE(look->currentX, 360.0f);
    const glm::vec3 centre = look->targetTransform->position();
    const glm::vec3 eye = look->Cam()->transform()->position();
    // The offset's z is negative because the camera sits behind the pivot, so its negation is the
    // distance between them.
    EXPECT_NEAR(glm::length(eye - centre), -look->CamOffset.z, 0.01f);
    // Height over distance is the sine of the pitch: an eye 10 units away and 5 units up would be
    // at asin(0.5), which is 30 degrees.
    const float pitch = glm::degrees(std::asin((eye.y - centre.y) / glm::length(eye - centre)));
    EXPECT_NEAR(pitch, look->currentY, 0.1f);
    // A dot product of 0.999 allows the view to miss the pivot by about 2.6 degrees.
    EXPECT_GT(glm::dot(look->Cam()->transform()->forward(), glm::normalize(centre - eye)), 0.999f);
  }

  // Held secondary button: the camera comes in to the zoom offset and the pivot turns its way.
  Input::FeedMouseButton(1, true);
  Frames(1);
  EXPECT_TRUE(look->isZooming);
  EXPECT_NEAR(glm::length(look->Cam()->transform()->position() - look->targetTransform->position()),
              -look->ZoomOffset.z, 0.01f);
  const glm::vec3 heading = look->targetTransform->forward();
  // atan2 answers between -180 and 180 while currentX runs from 0 to 360, so a currentX of 290 is
  // compared as -70.
  EXPECT_NEAR(glm::degrees(std::atan2(heading.x, heading.z)),
              look->currentX > 180 ? look->currentX - 360 : look->currentX, 0.1f);
  Input::FeedMouseButton(1, false);
  // The camera has to be back at its normal offset here, because the wall is placed along the line
  // from the pivot to the eye.
  Frames(1);
  EXPECT_FALSE(look->isZooming);

  // A wall between the pivot and the camera: the camera stops at it.
  const glm::vec3 centre = look->targetTransform->position();
  const glm::vec3 out = glm::normalize(look->Cam()->transform()->position() - centre);
  SceneObject* wall = SceneObject::Create("Wall");
  wall->transform()->set_position(centre + out * 9.0f);
  wall->transform()->LookAt(centre);
  // The box is thin along z, the axis LookAt turned towards the pivot. Its near face is therefore
  // at 9 - 0.25 = 8.75 units, and the camera must end between 8 and 9.
  wall->AddComponent<BoxCollider>()->size = {30, 30, 0.5f};
  Frames(2);
  const float d = glm::length(look->Cam()->transform()->position() - centre);
  EXPECT_GT(d, 8.0f);
  EXPECT_LT(d, 9.0f);
}

// The course: the arrow over the vehicle points at the parking sign, the sign carries its
// caption, and a respawn offer left alone runs out into the game-over dialog.
TEST_F(ShowcaseTest, TheCourseArrowPointsAtParkingTheCaptionShowsInPlayAndAnUnansweredRespawnRunsOut) {
  EXPECT_EQ(Load(content::kCourseSceneName, 5), std::vector<std::string>{});
  IndicatorArrow* arrow = FindFirst<IndicatorArrow>();
  ASSERT_TRUE(arrow && arrow->Target);
  const glm::vec3 to = glm::normalize(arrow->Target->transform()->position() - arrow->transform()->position());
  EXPECT_GT(glm::dot(arrow->transform()->forward(), to), 0.999f);
  CaptionScript* caption = arrow->Target->GetComponent<CaptionScript>();
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->Name, "PARKING");
  EXPECT_TRUE(caption->Myfont && caption->MainCamera);
  // Drawn in green just under the sign while the course is played, and not otherwise.
  auto drawn = [] {
    // The pointer returned leads into the draw list itself, so a caller should read it before
    // running another frame.
    for (const UiDrawCommand& command : UiSystem::Get().drawList().commands)
      if (const UiText* text = std::get_if<UiText>(&command); text && text->text == "PARKING") return text;
    // A lambda without a declared return type needs the same type from each return, hence the cast
    // of nullptr.
    return static_cast<const UiText*>(nullptr);
  };
  Frames(1);
  const UiText* label = drawn();
  ASSERT_TRUE(label) << "no caption while the course is played";
  EXPECT_EQ(label->color, Color(0, 1, 0, 1));
  const glm::vec3 p = caption->MainCamera->WorldToScreenPoint(arrow->Target->transform()->position());
  const float height = static_cast<float>(UiSystem::Get().screenSize().y);
  EXPECT_NEAR(label->corners[1].x, p.x, 1.0f);
  // Screen points count y from the bottom and the draw list from the top, so the height flips one
  // into the other. On a screen 720 high with p.y at 300, the corner is expected at 720 - 300 -
  // 43.2 = 376.8.
  EXPECT_NEAR(label->corners[1].y, height - p.y - 0.06f * height, 1.0f);
  CanvasController::GamePlayEnabled = false;
  Frames(1);
  EXPECT_FALSE(drawn()) << "a caption outside play";
  // The flag is static and stays off until it is set again, and the respawn steps below belong to
  // a course in play.
  CanvasController::GamePlayEnabled = true;

  CanvasController* canvas = FindFirst<CanvasController>();
  ASSERT_TRUE(canvas && canvas->RespawnDialogue && canvas->GameOverDialogue);
  canvas->CallOperation(CanvasController::kOnGameOver);
  Frames(3);
  ASSERT_TRUE(canvas->RespawnDialogue->activeSelf());
  fade_out* ring = canvas->RespawnDialogue->GetComponentInChildren<fade_out>();
  ASSERT_TRUE(ring);
  // Nobody answers the offer. It must still be open 303 frames after the game-over call and closed
  // by frame 343, so the countdown has to end within those 40 frames.
  Frames(300);
  EXPECT_TRUE(canvas->RespawnDialogue->activeSelf()) << "the offer ran out early";
  Frames(40);
  EXPECT_FALSE(canvas->RespawnDialogue->activeSelf());
  Frames(3);
  EXPECT_TRUE(canvas->GameOverDialogue->activeSelf());
}

}  // namespace
}  // namespace fh::test
