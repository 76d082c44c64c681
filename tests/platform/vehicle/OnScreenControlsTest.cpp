/*
 * Exercises the touch controls and the dashboard by sending pointer events or setting fields,
 * running frames with the fixture's Drive, and reading the result. The pedal and wheel tests need
 * no vehicle; the dashboard and sound tests build a truck and press its gas pedal. Pointer calls
 * change the pressed state at once, but eased values such as input move on in frames, so a check
 * made without Drive would read an old value.
 */
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/vehicle/DashboardButton.h"
#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/OnScreenSteeringWheel.h"
#include "platform/vehicle/VehicleFixture.h"

namespace fh::test {
namespace {

TEST_F(VehicleTest, AButtonsInputFollowsThePressSmoothly) {
  SceneObject* go = SceneObject::Create("Gas");
  auto* button = go->AddComponent<OnScreenInput>();
  PointerEventData e;
  button->OnPointerDown(e);
  EXPECT_TRUE(button->pressing);
  Drive(0.1);
  // Half travel after 0.1 s is about 5 units per second, or 0.1 per frame, and the tolerance
  // covers a little over half a frame's step. The exact 1.0 after 0.2 s more needs a clamp, since
  // the same rate would reach 1.5.
  EXPECT_NEAR(button->input, 0.5f, 0.06f);
  Drive(0.2);
  EXPECT_EQ(button->input, 1.0f);
  button->OnPointerUp(e);
  EXPECT_FALSE(button->pressing);
  Drive(0.1);
  EXPECT_NEAR(button->input, 0.5f, 0.06f);
  Drive(0.2);
  EXPECT_EQ(button->input, 0.0f);
  button->pressing = true;  // the drive panel's cruise hold presses it from code
  Drive(0.3);
  EXPECT_EQ(button->input, 1.0f);
  go->SetActive(false);
  EXPECT_FALSE(button->pressing) << "a hidden button lets go";
}

TEST_F(VehicleTest, TheSteeringWheelTurnsWithTheDragStopsAtItsLimitAndSpringsBack) {
  SceneObject* go = SceneObject::Create("SteeringWheel");
  auto* wheel = go->AddComponent<OnScreenSteeringWheel>();
  PointerEventData e;
  e.position = {400, 300};
  wheel->OnPointerDown(e);
  // Turns the wanted angle into pixels: at 0.5 degrees per pixel, for example, 90 degrees is a
  // drag of 180 pixels to the left of the grip point.
  e.position.x = 400 - 90 / wheel->degreesPerPixel;
  wheel->OnDrag(e);
  Drive(0.02);
  EXPECT_NEAR(wheel->steeringWheelAngle, -90, 0.01f);
  EXPECT_NEAR(wheel->input, -90 / wheel->maximumSteeringAngle, 1e-4f);
  EXPECT_NEAR(go->transform()->localAngles().z, 90, 0.01f) << "the drawn wheel turns left";
  e.position.x = 5000;
  wheel->OnDrag(e);
  Drive(0.02);
  EXPECT_EQ(wheel->input, 1.0f);
  wheel->OnPointerUp(e);
  Drive(0.5);
  // The released wheel returns at resetBackSpeed degrees per second, so half a second takes off
  // half that number. The exact zero another 0.5 s later holds only while the limit is no more
  // than about one second's worth of return.
  EXPECT_NEAR(wheel->steeringWheelAngle, wheel->maximumSteeringAngle - 0.5f * wheel->resetBackSpeed, 1.0f);
  Drive(0.5);
  EXPECT_EQ(wheel->steeringWheelAngle, 0);
  EXPECT_EQ(wheel->input, 0);
}

TEST_F(VehicleTest, DashboardShowsTheEngineAndRoadSpeedAndItsButtonsFollowTheVehicle) {
  VehicleController* truck = Truck(3400, 80);
  SceneObject* dash = SceneObject::Create("Dashboard");
  dash->transform()->SetParent(truck->transform(), false);
  auto* inputs = dash->AddComponent<DashboardInputs>();
  // Unlike the dashboard, the button gets no parent, so it has to find the truck by some other way
  // than its place in the hierarchy.
  SceneObject* startButton = SceneObject::Create("StartEngine");
  auto* button = startButton->AddComponent<DashboardButton>();
  gas->pressing = true;
  Drive(3.0);
  EXPECT_GT(inputs->KMH, 20.0f);
  EXPECT_EQ(inputs->KMH, truck->speed);
  EXPECT_GT(inputs->RPM, truck->tuning.idleRPM);
  EXPECT_LE(inputs->RPM, truck->tuning.maxRPM);
  EXPECT_GE(inputs->Gear, 2) << "the gearbox shifted up";
  button->Check();
  EXPECT_TRUE(button->isOn);
  EXPECT_TRUE(button->CallOperation(DashboardButton::kOnClicked));
  EXPECT_FALSE(truck->engineRunning);
  EXPECT_FALSE(button->isOn);
  Drive(0.5);
  EXPECT_LT(inputs->RPM, truck->tuning.idleRPM) << "the needle drops with the engine off";
}

TEST_F(VehicleTest, TheEngineSoundLoopsWithTheEngineRisesWithItAndHonoursItsSwitch) {
  VehicleController* truck = Truck(3400, 80);
  SceneObject* speaker = SceneObject::Create("EngineSound");
  auto* source = speaker->AddComponent<AudioSource>();
  source->playOnAwake = false;
  // 800 mono samples at 8000 Hz last 0.1 s, shorter than the first drive below, so the sound can
  // keep going only by looping.
  source->set_clip(AudioClip::FromFloat("engine", 8000, 1, std::vector<float>(800, 0.1f)));
  truck->engineSound = source;
  Drive(0.2);
  ASSERT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop());
  const float idlePitch = source->pitch();
  gas->pressing = true;
  Drive(3.0);
  EXPECT_GT(source->pitch(), idlePitch + 0.2f);
  truck->engineSoundOn = false;  // the race sound setting
  Drive(0.1);
  EXPECT_FALSE(source->isPlaying());
  truck->engineSoundOn = true;
  Drive(0.1);
  EXPECT_TRUE(source->isPlaying());
  truck->KillEngine();
  Drive(0.1);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace fh::test
