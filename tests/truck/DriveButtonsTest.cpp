// The drive panel through the real gameplay scene: level clock and time-out, camera views,
// cruise control, gear and control type.
#include <algorithm>
#include <string>
#include <vector>

#include "../level/GameplayFixture.h"
#include "level/Objective_panel.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/Keys.h"
#include "truck/DriveButtons.h"
#include "truck/DriveButtonsHold.h"
#include "truck/SoundManager.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

// Drives the panel by its named operations, its scene buttons or plain fields, then steps frames
// and compares the panel, the vehicle controller, the stored preferences and the scene objects.
// StartDrive comes first in each scene test, because the panel, the truck and the game manager are
// reached through global instances that belong to the running level. Tests that need the clock or
// the HUD then close the objective screen. Several rules depend on the level number, so tables of
// cases restart the level in a loop and fetch the panel again each time.
class DriveButtonsTest : public GameplayTest {
 protected:
  // Level 20 is the default because the clock runs there and cruise control is offered. The
  // returned reference belongs to this start of the level, so take a new one after each call.
  DriveButtons& StartDrive(int level = 20) {
    StartLevel(level);
    EXPECT_TRUE(GameManager::instance && gm().levelReady());
    Engine::Get().Frame(kFrame);  // the panel's first frame
    DriveButtons* panel = DriveButtons::instance;
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  static void CloseObjective() {
    auto* objective = gm().UI_Panels.classicObjective->GetComponent<Objective_panel>();
    // ASSERT returns from this helper alone, so after a failure here the calling test still goes
    // on.
    ASSERT_TRUE(objective->CallOperation(Objective_panel::kIsObjectiveDone));
  }
  static VehicleController& Controller() { return *gm().playerSettings.player->GetComponent<VehicleController>(); }
  // Counts the lines instead of looking for one, so a failure that is reported twice shows up as
  // 2.
  static int FailureReports(const std::vector<std::string>& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("_Failed") != std::string::npos;
    }));
  }
};

struct ClockCase {
  float secondsLeft;
  const char* shown;
};

TEST(DriveClockFormat, WholeMinutesAndSeconds) {
  // The fraction is dropped, not rounded: 59.9 stays 0:59 and 0.4 is already 0:00. Seconds are
  // padded to two digits and minutes are not, as 2:05 and 10:00 show.
  const ClockCase cases[] = {{61.7f, "1:01"}, {59.9f, "0:59"}, {60.0f, "1:00"}, {125.0f, "2:05"},
                             {0.4f, "0:00"},  {600.0f, "10:00"}};
  for (const ClockCase& c : cases) EXPECT_EQ(DriveButtons::FormatClock(c.secondsLeft), c.shown) << c.secondsLeft;
}

TEST_F(DriveButtonsTest, ClockRunsOnlyOnceTheObjectiveScreenIsClosed) {
  DriveButtons& panel = StartDrive();
  const float full = panel.levelTimer;
  Engine::Get().Frame(kFrame);
  EXPECT_EQ(panel.levelTimer, full);

  CloseObjective();
  // Half a frame above 61.7, so one frame takes the clock from just over that value to just under
  // it. Either way the text is 1:01.
  panel.levelTimer = 61.7f + static_cast<float>(kFrame) / 2;
  const float fuel = panel.fule->value();
  Engine::Get().Frame(kFrame);
  EXPECT_EQ(panel.levelTimerText->text, "1:01");
  EXPECT_NEAR(panel.timer, kFrame, 1e-4);
  // The fuel gauge falls by one unit per second of driving, so one frame costs it kFrame.
  EXPECT_NEAR(panel.fule->value(), fuel - kFrame, 1e-4);

  // This flag holds the clock even though the objective screen is closed by now.
  gm().isTimerStop = true;
  const float held = panel.levelTimer;
  Engine::Get().Frame(kFrame);
  EXPECT_EQ(panel.levelTimer, held);
}

TEST_F(DriveButtonsTest, TimeOutFailsTheLevelOnce) {
  DriveButtons& panel = StartDrive();
  CloseObjective();
  // Throws away what was logged while the level started, so the count below covers the time-out
  // alone.
  Log::TakeLines();
  // The clock runs out near the start of the one-second run. The frames left over would reveal a
  // second failure report.
  panel.levelTimer = 0.05f;
  AdvanceGameTime(1.0);
  EXPECT_TRUE(panel.EOnce);
  EXPECT_EQ(FailureReports(Log::TakeLines()), 1);
}

TEST_F(DriveButtonsTest, TimeOutAfterCompletionIsNoFailure) {
  DriveButtons& panel = StartDrive();
  CloseObjective();
  // Set before the clock runs out. The panel still marks the time-out in EOnce, but a finished
  // level must not be reported as failed.
  gm().iscomplete = true;
  Log::TakeLines();
  panel.levelTimer = 0.05f;
  AdvanceGameTime(0.5);
  EXPECT_TRUE(panel.EOnce);
  EXPECT_EQ(FailureReports(Log::TakeLines()), 0);
}

// What one press of the camera button should leave behind. With outside set, the main camera is on
// and the cockpit is off; otherwise it is the other way round. Height and distance are the chase
// camera's settings for that mode.
struct CameraCase {
  int mode;
  bool outside;
  float height, distance;
};

TEST_F(DriveButtonsTest, CameraCycleStartsAtTheCockpit) {
  DriveButtons& panel = StartDrive();
  ASSERT_TRUE(panel.mainCamera);
  auto* chase = panel.mainCamera->GetComponent<CarCamera>();
  ASSERT_NE(chase, nullptr);
  ASSERT_TRUE(TruckInteractionPoints::instance && TruckInteractionPoints::instance->dashBoard);
  SceneObject* cockpit = TruckInteractionPoints::instance->dashBoard.get();
  Log::TakeLines();
  // The first press lands on mode 2, then the cycle goes 3, 0, 1 and back to 2. The cockpit modes
  // 2 and 3 share one height and distance, while 0 and 1 each have their own.
  const CameraCase cycle[] = {{2, false, 8, 20}, {3, false, 8, 20}, {0, true, 7, 18}, {1, true, 6, 10}, {2, false, 8, 20}};
  for (const CameraCase& c : cycle) {
    ASSERT_TRUE(panel.CallOperation(DriveButtons::kChangeCamera));
    EXPECT_EQ(panel.cameraIndex, c.mode);
    // The fallback is -1 and not 0, because a missing entry would otherwise pass for mode 0.
    EXPECT_EQ(Prefs::GetInt(keys::CurrentCamera, -1), c.mode);
    EXPECT_EQ(panel.mainCamera->activeSelf(), c.outside) << "mode " << c.mode;
    EXPECT_EQ(chase->height, c.height) << "mode " << c.mode;
    EXPECT_EQ(chase->distance, c.distance) << "mode " << c.mode;
    EXPECT_EQ(cockpit->activeSelf(), !c.outside) << "mode " << c.mode;
    if (!c.outside) {
      // Both cockpit modes keep the dashboard on. What tells them apart is this second camera,
      // which is on in mode 2 and off in mode 3.
      EXPECT_EQ(cockpit->transform()->Find("DashboardCamera (1)")->sceneObject()->activeSelf(), c.mode == 2);
    }
  }
  EXPECT_EQ(Errors(Log::TakeLines()), std::vector<std::string>{});
}

TEST_F(DriveButtonsTest, CruiseCapsTheTruckAndReversingReleasesIt) {
  DriveButtons& panel = StartDrive();
  VehicleController& controller = Controller();
  // Read before cruise control touches it: the panel must have kept this value in DefmaxSpeed to
  // be able to give it back.
  const float top = controller.maxspeed;
  EXPECT_EQ(panel.DefmaxSpeed, top);
  controller.speed = 60;
  ASSERT_TRUE(panel.CuriseBtn);
  // Fired through the button, so the scene's link from button to panel is tested along with the
  // method.
  panel.CuriseBtn->onClick.Fire();  // the scene's cruise button
  EXPECT_TRUE(panel.Curise);
  // The speed at the moment of the press, here 60, is remembered and becomes the truck's top
  // speed.
  EXPECT_EQ(panel.OnSpeedBtnPressed, 60);
  EXPECT_EQ(controller.maxspeed, 60);

  ASSERT_TRUE(panel.CallOperation(DriveButtons::kReverseTruck));
  EXPECT_FALSE(panel.Curise);
  EXPECT_EQ(controller.maxspeed, top);
  EXPECT_FALSE(controller.gasPedalUI->pressing);
}

struct CruiseStopCase {
  int level;
  double pressAfter;  // game seconds after the brake pedal's first frame
  bool released;
};

// Touching the brake pedal lets go of cruise control from level 15 on, once the control has
// fetched the drive panel 1.5 s after its first frame.
TEST_F(DriveButtonsTest, TouchingTheBrakeReleasesCruiseFromLevelFifteenAfterOneAndAHalfSeconds) {
  // Levels 12 and 14 wait long enough but are too low, and level 20 at 1.0 s is too early. Level
  // 15 at 1.6 s lies just inside both limits.
  const CruiseStopCase cases[] = {
      {12, 2.0, false}, {14, 2.0, false}, {20, 1.0, false}, {20, 2.0, true}, {15, 1.6, true}};
  for (const CruiseStopCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " at " + std::to_string(c.pressAfter));
    DriveButtons& panel = StartDrive(c.level);
    CloseObjective();
    Engine::Get().Frame(kFrame);  // the HUD shows: the brake pedal's first frame
    AdvanceGameTime(c.pressAfter);
    Controller().speed = 70;
    panel.CruseControlON();
    ASSERT_TRUE(panel.Curise);
    ASSERT_TRUE(EventSystem::Press(panel.brakeButton.get()));
    Engine::Get().Frame(kFrame);
    EXPECT_EQ(panel.Curise, !c.released);
    // Releasing must also lift the cap. If cruise control stays on, the top speed remains the
    // engaged 70.
    EXPECT_EQ(Controller().maxspeed, c.released ? panel.DefmaxSpeed : 70.0f);
    // Lets go of the pedal so that no press is carried into the next case.
    EventSystem::Release(panel.brakeButton.get());
  }
}

// The vehicle's engine switch lets go of cruise control and the held gas first.
TEST_F(DriveButtonsTest, TogglingTheEngineReleasesCruise) {
  DriveButtons& panel = StartDrive();
  CloseObjective();
  Controller().speed = 70;
  panel.CruseControlON();
  // Set by hand, so there is a held gas pedal to let go of without waiting for a frame.
  panel.gasButton->GetComponent<OnScreenInput>()->pressing = true;
  // The test only needs the engine state to flip, so it does not assume whether the engine starts
  // out running.
  const bool running = Controller().engineRunning;
  ASSERT_TRUE(Controller().CallOperation(VehicleController::kKillOrStartEngine));
  EXPECT_FALSE(panel.Curise);
  EXPECT_FALSE(panel.gasButton->GetComponent<OnScreenInput>()->pressing);
  EXPECT_EQ(Controller().maxspeed, panel.DefmaxSpeed);
  EXPECT_NE(Controller().engineRunning, running);
}

// A real bump: a box dropped onto the truck's cab while cruise control is on.
TEST_F(DriveButtonsTest, AnyCollisionSwitchesCruiseOffAndReleasesTheGas) {
  DriveButtons& panel = StartDrive();
  CloseObjective();  // the objective screen slows the game down
  VehicleController& controller = Controller();
  controller.speed = 70;
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kCruseControlON));
  Engine::Get().Frame(kFrame);
  ASSERT_TRUE(panel.Curise);
  // Cruise control must really be holding the pedal here, or finding it released after the bump
  // would mean nothing.
  ASSERT_TRUE(controller.gasPedalUI->pressing);

  SceneObject* box = SceneObject::Create("FallingCrate");
  // The point is given in the truck's own space, so the crate starts above the truck wherever the
  // level has placed it.
  box->transform()->set_position(gm().playerSettings.player->transform()->TransformPoint({0, 8, 0}));
  box->AddComponent<Rigidbody>()->mass = 50;
  box->AddComponent<BoxCollider>()->size = {1, 1, 1};
  // Stops at the first frame with cruise control off. A fall of 8 units at 9.81 per second squared
  // takes about 1.3 s, so 3 s leaves room.
  EXPECT_TRUE(RunUntil([&] { return !panel.Curise; }, 3.0));
  EXPECT_FALSE(controller.gasPedalUI->pressing);
  EXPECT_EQ(controller.maxspeed, panel.DefmaxSpeed);
}

TEST_F(DriveButtonsTest, GearLeverSwitchesDirection) {
  DriveButtons& panel = StartDrive();
  EXPECT_EQ(DriveButtons::LocalType, DriveButtons::kForward);
  struct GearCase {
    int localType;
    float lever;
    bool drive;
  };
  // The truck starts in forward, so the first press selects reverse with the lever at 0.5. The
  // second brings back forward with the lever at 0.
  const GearCase presses[] = {{DriveButtons::kReverse, 0.5f, false}, {DriveButtons::kForward, 0.0f, true}};
  for (const GearCase& c : presses) {
    ASSERT_TRUE(panel.CallOperation(DriveButtons::kDrivingUI));
    EXPECT_EQ(DriveButtons::LocalType, c.localType);
    EXPECT_EQ(panel.control->value(), c.lever);
    EXPECT_EQ(panel.drive, c.drive);
    EXPECT_EQ(panel.Drive->activeSelf(), c.drive);
    EXPECT_EQ(panel.reverse->activeSelf(), !c.drive);
  }
}

TEST_F(DriveButtonsTest, ControlTypeDefaultsToButtonsAndAdvancesFromTiltToTheWheel) {
  // Type is static and outlives a level, so it is reset before the start to keep a value from an
  // earlier test out.
  DriveButtons::Type = 0;
  DriveButtons& panel = StartDrive();
  EXPECT_EQ(DriveButtons::ControlType, "Buttons");
  // The stored word is not the one in ControlType: "button" is saved where the panel holds
  // "Buttons".
  EXPECT_EQ(Prefs::GetString(keys::controltype), "button");
  EXPECT_EQ(DriveButtons::Type, 0);

  // From 3 a press goes to 1. It neither counts on to 4 nor stops at 0, the buttons.
  DriveButtons::Type = 3;
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kChangeControls));
  EXPECT_EQ(DriveButtons::Type, 1);
  EXPECT_EQ(DriveButtons::ControlType, "Steering");
  EXPECT_EQ(Prefs::GetString(keys::controltype), "steering");
  EXPECT_TRUE(panel.steeringWheel->activeSelf());
  EXPECT_FALSE(panel.leftButton->activeSelf());
}

// What a level number alone should decide, with the speed and the objective screen kept out of the
// way.
struct LevelRuleCase {
  int level;
  bool clockRuns;
  bool cruiseOffered;
  bool lampsShowCruise;  // the truck's cruise lamps follow cruise control, else "off" stays lit
};

TEST_F(DriveButtonsTest, RacesHaveNoClockAndCruiseNeedsLevelSixteen) {
  // The cases sit on both sides of each limit. The lamps start to follow at 15, one level before
  // the button is offered at 16. The clock stops at 26, and level 29 offers the button although
  // its lamps do not follow.
  const LevelRuleCase cases[] = {{10, true, false, false}, {14, true, false, false}, {15, true, false, true},
                                 {16, true, true, true},   {24, true, true, true},   {25, true, true, true},
                                 {26, false, false, false}, {28, false, false, false}, {29, false, true, false}};
  for (const LevelRuleCase& c : cases) {
    DriveButtons& panel = StartDrive(c.level);
    // The flag is set directly and behind checks, so a level without this screen or its panel is
    // passed over instead of ending the test.
    if (SceneObject* screen = gm().UI_Panels.classicObjective.get()) {
      if (auto* objective = screen->GetComponent<Objective_panel>()) objective->isObjectiveDone = true;
    }
    panel.levelTimer = 100;
    // Well above 50, so a hidden cruise button is due to the level and not to the speed.
    Controller().speed = 80;
    ASSERT_TRUE(panel.CallOperation(DriveButtons::kCruseControlON));
    Engine::Get().Frame(kFrame);
    EXPECT_EQ(panel.levelTimer < 100, c.clockRuns) << "level " << c.level;
    EXPECT_EQ(panel.CuriseObject->activeSelf(), c.cruiseOffered) << "level " << c.level;
    const TruckInteractionPoints* truck = TruckInteractionPoints::instance;
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->curiseON->activeSelf(), c.lampsShowCruise) << "level " << c.level;
    // Exactly one of the two lamps may be lit, so the "off" lamp has to be the opposite of the
    // "on" lamp.
    EXPECT_NE(truck->curiseOff->activeSelf(), c.lampsShowCruise) << "level " << c.level;
  }
}

TEST_F(DriveButtonsTest, CruiseHoldsTheGasAndItsButtonShowsAboveFifty) {
  DriveButtons& panel = StartDrive();
  VehicleController& controller = Controller();
  Engine::Get().Frame(kFrame);
  EXPECT_FALSE(panel.CuriseObject->activeSelf());  // standing still

  controller.speed = 80;
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kCruseControlON));
  Engine::Get().Frame(kFrame);
  EXPECT_EQ(controller.speed, 80);  // held at the engaged speed
  EXPECT_TRUE(panel.CuriseObject->activeSelf());
  EXPECT_TRUE(controller.gasPedalUI->pressing);  // the idle engine is far below 6000 rpm
  EXPECT_EQ(panel.KMH->text, "80");
}

struct HandbrakeCase {
  float speed;
  float dragAtOnce;
};

TEST_F(DriveButtonsTest, HandbrakeStopsAtOnceOrRampsAndReleases) {
  DriveButtons& panel = StartDrive();
  auto* body = gm().playerSettings.player->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  // At 50 the full drag is there with the press. At 80 it starts at 2 and climbs to kHandbrakeDrag
  // within half a second.
  const HandbrakeCase cases[] = {{50, 50}, {80, 2}};
  for (const HandbrakeCase& c : cases) {
    Controller().speed = c.speed;
    ASSERT_TRUE(panel.CallOperation(DriveButtons::kHandbreakBtnPressed));
    EXPECT_TRUE(panel.breakcount);
    EXPECT_EQ(body->drag, c.dragAtOnce) << "speed " << c.speed;
    AdvanceGameTime(0.5);
    EXPECT_EQ(body->drag, DriveButtons::kHandbrakeDrag) << "speed " << c.speed;
    // The same operation releases the brake. Drag goes back to 0 at once, which also clears the
    // body for the next case.
    ASSERT_TRUE(panel.CallOperation(DriveButtons::kHandbreakBtnPressed));
    EXPECT_FALSE(panel.breakcount);
    EXPECT_EQ(body->drag, 0);
  }
}

TEST_F(DriveButtonsTest, RightIndicatorReplacesTheLeft) {
  DriveButtons& panel = StartDrive();
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kIndicatorsLeft));
  EXPECT_TRUE(panel.IndicatorLT);
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kIndicatorsRight));
  EXPECT_TRUE(panel.IndicatorRT);
  EXPECT_FALSE(panel.IndicatorLT);
  // A second press on the right switches it off and must not bring the left one back.
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kIndicatorsRight));
  EXPECT_FALSE(panel.IndicatorRT);
  EXPECT_FALSE(panel.IndicatorLT);
}

TEST_F(DriveButtonsTest, HornSoundsWhileItsButtonIsHeld) {
  StartDrive();
  auto* hold = FindFirst<DriveButtonsHold>(true);  // the HUD waits for the objective screen
  ASSERT_NE(hold, nullptr);
  ASSERT_NE(SoundManager::instance, nullptr);
  hold->OnPointerDown(PointerEventData{});
  EXPECT_TRUE(SoundManager::instance->isHorn);
  hold->OnPointerUp(PointerEventData{});
  EXPECT_FALSE(SoundManager::instance->isHorn);

  // A sequence hides the HUD while the horn is held: the horn stops with it.
  for (Transform* t = hold->transform(); t; t = t->parent()) t->sceneObject()->SetActive(true);
  // An object under a hidden parent is already inactive, and switching it off would then trigger
  // nothing. All its parents must be on for the step below to count.
  ASSERT_TRUE(hold->isActiveAndEnabled());
  hold->OnPointerDown(PointerEventData{});
  ASSERT_TRUE(SoundManager::instance->isHorn);
  // No pointer release arrives here, so hiding the button has to stop the horn on its own.
  hold->sceneObject()->SetActive(false);
  EXPECT_FALSE(SoundManager::instance->isHorn);
}

}  // namespace
}  // namespace fh::test
