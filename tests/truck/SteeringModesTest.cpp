// The HUD's steering-mode switch (ChangeSteerType, with the drive panel applying the stored
// choice) and the respawn tip closed through closePopup and checkAnimation, on the real scene.
#include <string>

#include <glm/geometric.hpp>

#include "../level/GameplayFixture.h"
#include "platform/anim/Animator.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"
#include "truck/ChangeSteerType.h"
#include "truck/DriveButtons.h"
#include "truck/checkAnimation.h"

namespace fh::test {
namespace {

class SteeringModesTest : public GameplayTest {
 protected:
  ChangeSteerType& Begin() {
    StartLevel(3);
    // Non-fatal checks are used because gtest's fatal ones return without a value, which a
    // function returning a reference can't do.
    EXPECT_TRUE(GameManager::instance);
    Time::timeScale = 1;
    gm().UI_Elements.HUD->SetActive(true);  // as when the objective screen closes
    Engine::Get().Frame(kFrame);
    ChangeSteerType* switcher = FindFirst<ChangeSteerType>();
    EXPECT_NE(switcher, nullptr);
    return *switcher;
  }
  static float Distance(const Ref<SceneObject>& a, const glm::vec3& b) { return glm::distance(a->transform()->position(), b); }
};

TEST_F(SteeringModesTest, StoredTiltStartsInTiltWithTheHandbrakeAtItsTiltPlace) {
  // Stored before the level starts, since the choice is read on the way up. The stored word is
  // lower case while the mode name shown on the label is capitalised.
  Prefs::SetString(keys::controltype, "tilt");
  ChangeSteerType& switcher = Begin();
  EXPECT_EQ(ChangeSteerType::ControlType, "Tilt");
  EXPECT_EQ(ChangeSteerType::Type, 3);
  EXPECT_EQ(Prefs::GetString(keys::controltype), "tilt");
  Engine::Get().Frame(kFrame);
  EXPECT_LT(Distance(switcher.HandBrake, switcher.HandBrake1->transform()->position()), 0.01f);
  EXPECT_EQ(switcher.modeLabel->text, "Tilt");
}

// One press of the switch with the state expected after it: type 1 is steering, 2 is buttons and 3
// is tilt. The tiltPlace flag tells which of the two handbrake places applies.
struct Advance {
  int type;
  const char* mode;
  const char* stored;
  bool tiltPlace;
};

TEST_F(SteeringModesTest, AdvancesRunButtonsTiltSteeringWheelAndTheControlsFollow) {
  ChangeSteerType& switcher = Begin();
  // Type is static and each advance counts from it, so pinning it to 1 makes the run 2, 3, 1.
  ChangeSteerType::Type = 1;  // the start state with nothing stored
  DriveButtons& panel = *DriveButtons::instance;
  const Advance advances[] = {{2, "Buttons", "button", false}, {3, "Tilt", "tilt", true}, {1, "Steering", "steering", false}};
  for (const Advance& a : advances) {
    // The order matters: the switcher stores the new choice, then the panel applies what is
    // stored. The other way round, the panel would lag one mode behind.
    ASSERT_TRUE(switcher.CallOperation(ChangeSteerType::kChangeControls));
    ASSERT_TRUE(panel.CallOperation(DriveButtons::kApplyControlType));  // the button's second handler
    Engine::Get().Frame(kFrame);
    EXPECT_EQ(ChangeSteerType::Type, a.type);
    EXPECT_EQ(ChangeSteerType::ControlType, a.mode);
    EXPECT_EQ(Prefs::GetString(keys::controltype), a.stored);
    EXPECT_EQ(DriveButtons::ControlType, a.mode);
    // In tilt neither check expects a control to show: the wheel belongs to type 1 and the left
    // button to type 2.
    EXPECT_EQ(panel.steeringWheel->activeSelf(), a.type == 1);
    EXPECT_EQ(panel.leftButton->activeSelf(), a.type == 2);
    const glm::vec3 place = a.tiltPlace ? switcher.HandBrake1->transform()->position() : switcher.handBrakePos->position();
    EXPECT_LT(Distance(switcher.HandBrake, place), 0.01f) << a.mode;
  }
  // A direct choice stores and places, but leaves Type: the next advance counts from tilt.
  ASSERT_TRUE(switcher.CallOperation(ChangeSteerType::kChangeControls));
  // The loop ended on 1, so two advances bring Type to 3.
  ASSERT_TRUE(switcher.CallOperation(ChangeSteerType::kChangeControls));
  ASSERT_EQ(ChangeSteerType::Type, 3);
  ASSERT_TRUE(switcher.CallOperation(ChangeSteerType::kPauseChangeControls, OperationArgs::array({2})));
  EXPECT_EQ(Prefs::GetString(keys::controltype), "button");
  EXPECT_EQ(ChangeSteerType::Type, 3);
  // Type is still 3, so this wraps to 1, steering. Had the direct choice of 2 been written to
  // Type, the result would be tilt.
  switcher.ChangeControls();
  EXPECT_EQ(ChangeSteerType::ControlType, "Steering");
}

TEST_F(SteeringModesTest, ClosingTheTipTwiceEndsAsOnceThreeSecondsLater) {
  Begin();
  DriveButtons& panel = *DriveButtons::instance;
  ASSERT_TRUE(panel.popup);
  SceneObject* tip = panel.popup->sceneObject();
  ASSERT_TRUE(tip->activeInHierarchy());
  ASSERT_NE(checkAnimation::instance, nullptr);
  SceneObject* caption = checkAnimation::instance->popup.get();
  ASSERT_NE(caption, nullptr);
  EXPECT_FALSE(caption->activeSelf());

  const double start = Time::time;
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kClosePopup));
  AdvanceGameTime(1.0);
  // Each close takes effect three seconds after its call, so the first falls due at 3 s and this
  // one at 4 s. The tip is checked at 2.9 s, before both, and at 4.5 s, after both, where the
  // second must neither bring the tip back nor hide the caption.
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kClosePopup));
  while (Time::time < start + 2.9) Engine::Get().Frame(kFrame);
  EXPECT_TRUE(tip->activeSelf());
  while (Time::time < start + 4.5) Engine::Get().Frame(kFrame);
  EXPECT_FALSE(tip->activeSelf());
  EXPECT_TRUE(caption->activeSelf());
}

}  // namespace
}  // namespace fh::test
