/*
 * Feeds raw input events and checks what game code reads from them in the following frames. Events
 * fed between two frames become visible in the next one, and momentary states such as key edges,
 * mouse movement and touch phases move on as frames pass. Some of these can only be seen while a
 * frame runs, so a Probe component samples them from OnFrame; lasting states are read directly
 * after a frame. The expected values rest on the fixture's 1280 x 720 screen and its frames of
 * 1/60 s.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/core/Inspector.h"
#include "platform/input/Input.h"

namespace fh::test {
namespace {

// A clean engine and input per test, frames of 1/60 s. Events fed between frames are what the
// next frame sees; Frame() then ends it.
class Inputs : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Install();
    Engine::Get().Reset();
    // Positions are fed with y counted from the top and read from the bottom, so the height of 720
    // enters the results: 680 reads as 40.
    Input::SetScreenSize(1280, 720);
    // Drops lines logged so far, since some tests count exactly how many their own calls add.
    Log::TakeLines();
  }
  void TearDown() override { Engine::Get().Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60.0);
  }
};

// Samples what the game would read during the next frame's OnFrame.
class Probe : public Component {
  FH_COMPONENT(Probe)
 public:
  std::function<void()> onUpdate;
  void OnFrame() override {
    if (onUpdate) onUpdate();
  }
};

TEST_F(Inputs, KeyEdgesLastExactlyOneFrame) {
  std::vector<std::string> seen;
  auto* probe = SceneObject::Create("probe")->AddComponent<Probe>();
  // Builds one string per frame: D for the down edge, H for held, U for the up edge.
  probe->onUpdate = [&] {
    std::string s;
    s += Input::GetKeyDown(KeyCode::Escape) ? "D" : "-";
    s += Input::GetKey(KeyCode::Escape) ? "H" : "-";
    s += Input::GetKeyUp(KeyCode::Escape) ? "U" : "-";
    seen.push_back(s);
  };
  Frames(1);
  Input::FeedKey(KeyCode::Escape, true);
  Frames(3);
  Input::FeedKey(KeyCode::Escape, false);
  Frames(2);
  Input::FeedKey(KeyCode::Escape, true);  // a tap between two frames
  Input::FeedKey(KeyCode::Escape, false);
  Frames(2);
  // The tap shows as "D-U": both edges reach the same frame although the key is no longer held, so
  // a quick press is not lost.
  EXPECT_EQ(seen, (std::vector<std::string>{"---", "DH-", "-H-", "-H-", "--U", "---", "D-U", "---"}));
}

TEST_F(Inputs, MousePositionIsBottomLeftAndItsMovementIsOneFrameOfMouseAxes) {
  // The first frame settles a starting position, so that the next one measures only the step from
  // there.
  Input::FeedMousePosition({100, 700});
  Frames(1);
  Input::FeedMousePosition({130, 680});  // 30 px right, 20 px up
  Input::FeedMouseButton(0, true);
  float mouseX = 0, mouseY = 0;
  bool down = false;
  auto* probe = SceneObject::Create("probe")->AddComponent<Probe>();
  probe->onUpdate = [&] {
    mouseX = Input::GetAxis("Mouse X");
    mouseY = Input::GetAxis("Mouse Y");
    down = Input::GetMouseButtonDown(0);
  };
  Frames(1);
  EXPECT_EQ(Input::mousePosition(), glm::vec3(130, 40, 0));
  // The axes read a tenth of the pixel distance: 30 px give 3.0 and 20 px give 2.0.
  EXPECT_FLOAT_EQ(mouseX, 3.0f);
  EXPECT_FLOAT_EQ(mouseY, 2.0f);
  EXPECT_TRUE(down);
  // No events come before this frame, so movement and the down edge are gone while the button
  // still counts as held.
  Frames(1);
  EXPECT_FLOAT_EQ(mouseX, 0.0f);
  EXPECT_FALSE(down);
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(Inputs, TouchesGoThroughTheirPhasesOneFrameEach) {
  std::vector<std::vector<TouchPhase>> phases;
  auto* probe = SceneObject::Create("probe")->AddComponent<Probe>();
  probe->onUpdate = [&] {
    std::vector<TouchPhase> now;
    for (int i = 0; i < Input::touchCount(); ++i) now.push_back(Input::GetTouch(i).phase);
    phases.push_back(now);
  };
  using P = TouchPhase;
  Input::FeedTouchDown(7, {100, 100});  // hold gas with one finger...
  Frames(1);
  Input::FeedTouchDown(9, {900, 500});  // ...and tap steering with another
  // Finger 9 goes down and up before a single frame has run. It still shows Began in one frame and
  // Ended in the next, so neither phase is skipped.
  Input::FeedTouchUp(9, {900, 500});
  Frames(1);
  Input::FeedTouchMove(7, {110, 100});
  Frames(1);
  Input::FeedTouchUp(7, {110, 100});
  // The first of these frames shows Ended, the second no touches at all.
  Frames(2);
  EXPECT_EQ(phases, (std::vector<std::vector<P>>{
                        {P::Began}, {P::Stationary, P::Began}, {P::Moved, P::Ended}, {P::Ended}, {}}));
}

TEST_F(Inputs, TouchesKeepTheirFingerIdsAndPositions) {
  Input::FeedTouchDown(3, {10, 20});
  Input::FeedTouchMove(3, {15, 20});
  Frames(1);
  const Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 3);
  // The move came before the first frame, so the touch already has x = 15; y is 720 - 20 = 700.
  EXPECT_EQ(t.position, glm::vec2(15, 700));
  // An index out of range gives a default touch instead of failing.
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
  EXPECT_EQ(Log::TakeLines().size(), 1u) << "a bad index logs";
}

TEST_F(Inputs, KeyAxesSmoothTowardsTheHeldDirection) {
  Input::FeedKey(KeyCode::D, true);
  Frames(1);
  // The raw axis jumps to its full value in the first frame, without smoothing.
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  Frames(9);  // 10 frames of 3 units per second
  // 10 frames * 3 / 60 = 0.5.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
  Frames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  Input::FeedKey(KeyCode::D, false);
  Input::FeedKey(KeyCode::LeftArrow, true);
  Frames(1);
  // The axis stood at 1.0. It drops to 0 first and then takes one step of 3 / 60 = 0.05 the other
  // way, instead of easing down from 1.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f) << "reversing snaps through 0";
  Input::FeedKey(KeyCode::LeftArrow, false);
  Frames(60);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(Inputs, TheGamepadStickDrivesTheAxesPastItsDeadZone) {
  Input::FeedGamepadConnected(true, "pad");
  // x = 0.1 lies inside the dead zone and reads 0; y = -0.6 lies outside it and comes through
  // unscaled.
  Input::FeedGamepadSticks({0.1f, -0.6f}, {0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.6f);
  Input::FeedKey(KeyCode::W, true);
  Frames(60);
  // After 60 frames the key's value has reached 1.0, which outweighs the stick's -0.6 in size.
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f) << "the larger of keys and stick";
  Input::FeedGamepadButton(GamepadButton::Start, true);
  Frames(1);
  EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::Start));
  EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::Start)) << "the edge ended with its frame";
  // Disconnecting releases the held button at once, without waiting for a frame.
  Input::FeedGamepadConnected(false);
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::Start));
}

TEST_F(Inputs, UnknownAxesLogOnceAndReadZero) {
  EXPECT_EQ(Input::GetAxis("Fire9"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Fire9"), 0.0f);
  EXPECT_EQ(Log::TakeLines().size(), 1u);
}

TEST_F(Inputs, KeyNamesRoundTrip) {
  for (auto [key, name] : {std::pair{KeyCode::A, "A"}, std::pair{KeyCode::Digit1, "Digit1"},
                           std::pair{KeyCode::Escape, "Escape"}, std::pair{KeyCode::F11, "F11"},
                           std::pair{KeyCode::RightArrow, "RightArrow"}}) {
    EXPECT_EQ(KeyName(key), name);
    EXPECT_EQ(KeyFromName(name), key);
  }
  // An unknown name maps to None.
  EXPECT_EQ(KeyFromName("Hyper"), KeyCode::None);
}

TEST_F(Inputs, TiltIsFedAndInspectable) {
  // Sets the tilt by class and field name, the way the inspector reaches static fields; resetting
  // the engine puts it back to zero.
  ASSERT_TRUE(SetStaticField("Input", "acceleration", Json::array({0.4, 0, -1})).ok);
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0.4f);
  Engine::Get().Reset();
  EXPECT_EQ(Input::acceleration(), glm::vec3(0));
}

}  // namespace
}  // namespace fh::test
