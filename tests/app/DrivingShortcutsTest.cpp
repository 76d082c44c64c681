// Keys press the drive panel's HUD buttons in the real gameplay scene of level 3, through the
// headless loop the game runs, exactly as a finger would.
#include <string>

#include "../level/GameplayFixture.h"
#include "app/DrivingShortcuts.h"
#include "app/HeadlessRunner.h"
#include "platform/input/Input.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "truck/DriveButtons.h"
#include "truck/SoundManager.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

class DrivingShortcutsTest : public GameplayTest {
 protected:
  DrivingShortcutsTest() : runner_(Options()) {}

  static AppOptions Options() {
    AppOptions options;
    options.headless = true;
    return options;
  }

  // Level 3 built, its objective screen closed by its play button, the HUD up.
  void Drive() {
    StartDriving(3);
    runner_.RunFrames(2);
  }

  // One key stroke: down for a frame, then up for a frame.
  void Tap(KeyCode key) {
    Input::FeedKey(key, true);
    runner_.RunFrames(1);
    Input::FeedKey(key, false);
    runner_.RunFrames(1);
  }

  static bool HeadlightsOn() { return TruckInteractionPoints::instance->Light_RT->activeSelf(); }

  HeadlessRunner runner_;
};

TEST_F(DrivingShortcutsTest, KeysRunTheHudButtonsHandlersOnlyWhileAFingerCouldPressThem) {
  Drive();
  SceneObject* canvas = gm().UI_Elements.gameCanvas.get();
  for (const DrivingShortcuts::Shortcut& s : DrivingShortcuts::Shortcuts()) {
    SceneObject* button = FindByName(canvas->transform(), s.button);
    ASSERT_NE(button, nullptr) << s.button;
    EXPECT_NE(button->GetComponent<Button>(), nullptr) << s.button;
  }

  const bool lights = HeadlightsOn();
  Tap(KeyCode::L);
  EXPECT_EQ(HeadlightsOn(), !lights);
  Tap(KeyCode::L);
  EXPECT_EQ(HeadlightsOn(), lights);

  Tap(KeyCode::C);  // the first press after the level start gives the cockpit view
  EXPECT_EQ(Prefs::GetInt(keys::CurrentCamera), 2);
  Tap(KeyCode::C);
  EXPECT_EQ(Prefs::GetInt(keys::CurrentCamera), 3);

  Input::FeedKey(KeyCode::H, true);  // the horn sounds while its key is held
  runner_.RunFrames(10);
  EXPECT_TRUE(SoundManager::instance->isHorn);
  Input::FeedKey(KeyCode::H, false);
  runner_.RunFrames(1);
  EXPECT_FALSE(SoundManager::instance->isHorn);

  Tap(KeyCode::R);
  EXPECT_EQ(DriveButtons::LocalType, DriveButtons::kReverse);
  Tap(KeyCode::R);
  EXPECT_EQ(DriveButtons::LocalType, DriveButtons::kForward);

  Input::FeedGamepadConnected(true, "pad");
  Input::FeedGamepadButton(GamepadButton::Y, true);
  runner_.RunFrames(1);
  Input::FeedGamepadButton(GamepadButton::Y, false);
  runner_.RunFrames(1);
  EXPECT_EQ(Prefs::GetInt(keys::CurrentCamera), 0);

  // While a sequence holds the truck the HUD is hidden, and the keys do nothing.
  gm().UI_Elements.HUD->SetActive(false);
  Tap(KeyCode::L);
  Tap(KeyCode::C);
  EXPECT_EQ(HeadlightsOn(), lights);
  EXPECT_EQ(Prefs::GetInt(keys::CurrentCamera), 0);
}

TEST_F(DrivingShortcutsTest, EscapePressesThePauseButtonWhosePanelOpensAfterItsWait) {
  Drive();
  auto* pause = FindByName(gm().UI_Elements.gameCanvas->transform(), "PauseButton")->GetComponent<Button>();
  int clicks = 0;
  pause->onClick.AddListener([&clicks] { ++clicks; });
  SceneObject* panel = gm().UI_Panels.pausedPanel.get();
  const auto shown = [panel] { return panel->activeInHierarchy() && panel->GetComponent<Canvas>()->enabled(); };
  ASSERT_FALSE(shown());

  Tap(KeyCode::Escape);
  EXPECT_EQ(clicks, 1);
  runner_.RunFrames(runner_.FramesFor(1.0));
  EXPECT_FALSE(shown());
  runner_.RunFrames(runner_.FramesFor(0.3));
  EXPECT_TRUE(shown());

  // Paused, the panel covers the pause button: the same key resumes the game.
  runner_.RunFrames(runner_.FramesFor(1.0));
  ASSERT_EQ(Time::timeScale, 0.0f);
  Tap(KeyCode::Escape);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(shown());
  EXPECT_EQ(Time::timeScale, 1.0f);
}

// A desktop has no tilt sensor; the keys stand in for it, and tilt steering turns the truck
// although its on-screen controls are the ones it reads.
TEST_F(DrivingShortcutsTest, TiltSteeringReadsTheStandInTiltWithTheOnScreenControls) {
  Drive();
  DriveButtons::ControlType = "Tilt";
  Input::FeedAcceleration({0.6f, -0.8f, -0.5f});
  runner_.RunFrames(1);
  EXPECT_FLOAT_EQ(VehicleInput::tilt, 0.6f);
  Input::FeedAcceleration({0.0f, -0.8f, -0.5f});
  runner_.RunFrames(1);
  EXPECT_FLOAT_EQ(VehicleInput::tilt, 0.0f);
}

}  // namespace
}  // namespace fh::test
