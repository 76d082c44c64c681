// The kit's steering wheel and charge dial.
#include <gmock/gmock.h>

#include "kit/RadialSlider.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"

namespace fh::test {
namespace {

class SteeringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Input::Reset();
    Input::SetScreenSize(1280, 720);
    wheel = SceneObject::Create("Wheel")->AddComponent<Steering>();
    Frame();
    wheel->Layout(1280, 720);
  }
  void TearDown() override { Engine::Get().Reset(); }
  static void Frame() { Engine::Get().Frame(1.0 / 60); }
  // Pointer positions as the game reads them (bottom-left origin).
  static void PointerAt(glm::vec2 bottomLeft) { Input::FeedMousePosition({bottomLeft.x, 720 - bottomLeft.y}); }
  Steering* wheel = nullptr;
};

TEST_F(SteeringTest, AFingerOutsideTheWheelTurnsNothing) {
  PointerAt({900, 400});
  Input::FeedMouseButton(0, true);
  Frame();
  PointerAt({950, 300});
  Frame();
  EXPECT_FALSE(wheel->wheelBeingHeld);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f);
}

TEST_F(SteeringTest, TheWheelStopsAt500DegreesAndSpringsBackIn2point5Seconds) {
  const glm::vec2 c = wheel->wheelCenter;
  PointerAt(c + glm::vec2(0, 100));  // straight above the centre
  Input::FeedMouseButton(0, true);
  Frame();
  ASSERT_TRUE(wheel->wheelBeingHeld);
  // Circle round to the right again and again: clockwise turns right (negative angle).
  for (int lap = 0; lap < 3; ++lap)
    for (int deg = 10; deg < 360; deg += 10) {  // straight up again is where the angle folds
      const float r = glm::radians(static_cast<float>(deg));
      PointerAt(c + glm::vec2(std::sin(r), std::cos(r)) * 100.0f);
      Frame();
    }
  EXPECT_FLOAT_EQ(std::abs(wheel->wheelAngle), 500.0f);
  EXPECT_NEAR(std::abs(Steering::xAxis), 1.0f, 1e-5f);
  // Within 20 px of the centre the hold stays but nothing turns.
  const float held = wheel->wheelAngle;
  PointerAt(c + glm::vec2(5, 5));
  Frame();
  EXPECT_TRUE(wheel->wheelBeingHeld);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, held);

  Input::FeedMouseButton(0, false);
  Frame();
  for (int i = 0; i < 149; ++i) Frame();
  EXPECT_NEAR(wheel->wheelAngle, 0.0f, 4.0f) << "at 200 degrees a second, 500 take 2.5 s";
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f);
}

TEST(RadialSliderTest, TheDialShowsFiftyPercentAtHalfAndStopsAtAHundred) {
  EXPECT_EQ(RadialSlider::ColorAt(0.0f), Color(1, 0.92156863f, 0.015686275f, 1));
  EXPECT_EQ(RadialSlider::ColorAt(1.0f), Color(0, 1, 0, 1));
  EXPECT_EQ(RadialSlider::ColorAt(2.0f), RadialSlider::ColorAt(1.0f));
}

}  // namespace
}  // namespace fh::test
