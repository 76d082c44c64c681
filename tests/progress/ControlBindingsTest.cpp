// Rebinding the controls: conflicts, defaults, bad stored values.
#include <gmock/gmock.h>

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "progress/ControlBindings.h"
#include "progress/DesktopSettings.h"
#include "progress/Keys.h"

namespace fh {
namespace {

class ControlBindingsTest : public ::testing::Test {
 protected:
  // The store, the input state and the log are shared by the whole process, so they are cleared
  // before each test. Taking the log lines here keeps earlier messages out of later counts.
  void SetUp() override {
    Prefs::Use(nullptr);
    Input::Reset();
    Log::TakeLines();
  }
};

TEST_F(ControlBindingsTest, DefaultsAreTheReadmeTable) {
  EXPECT_EQ(ControlBindings::Get(DriveAction::Gas), (Binding{{KeyCode::W, KeyCode::UpArrow}, PadInput::RightTrigger}));
  EXPECT_EQ(ControlBindings::Get(DriveAction::Horn).keys[0], KeyCode::H);
  EXPECT_EQ(ControlBindings::Get(DriveAction::Pause).pad, PadInput::Start);
}

TEST_F(ControlBindingsTest, BindingATakenKeyClearsItFromTheOtherActionAndSaysWhich) {
  // Returns the action that lost the key, or nothing when the key was free. Gas starts with W and
  // the up arrow; binding H replaces both, leaving H in the first slot and None in the second.
  const std::optional<DriveAction> loser = ControlBindings::BindKey(DriveAction::Gas, KeyCode::H);
  ASSERT_TRUE(loser);
  EXPECT_EQ(*loser, DriveAction::Horn);
  EXPECT_EQ(ControlBindings::Get(DriveAction::Gas).keys, (std::array{KeyCode::H, KeyCode::None}));
  EXPECT_EQ(ControlBindings::Get(DriveAction::Horn).keys, (std::array{KeyCode::None, KeyCode::None}));
  // Both are stored, and survive a reload.
  ControlBindings::Load();
  EXPECT_EQ(ControlBindings::Get(DriveAction::Gas).keys[0], KeyCode::H);
  EXPECT_EQ(ControlBindings::Get(DriveAction::Horn).keys[0], KeyCode::None);

  // Comparing the returned optional with a plain action passes only if it holds a value and that
  // value is Horn, whose default pad input is X.
  EXPECT_EQ(ControlBindings::BindPad(DriveAction::Lights, PadInput::X), DriveAction::Horn);
  EXPECT_EQ(ControlBindings::Get(DriveAction::Horn).pad, PadInput::None);
  EXPECT_FALSE(ControlBindings::BindKey(DriveAction::Cruise, KeyCode::F5)) << "a free key takes nothing";
}

TEST_F(ControlBindingsTest, ResetBringsEveryDefaultBackAndForgetsTheStoredOnes) {
  // W belongs to Gas by default, so this changes two actions at once. The reset has to restore the
  // one that lost its key as well as the ones that were bound directly.
  ControlBindings::BindKey(DriveAction::Brake, KeyCode::W);
  ControlBindings::BindPad(DriveAction::Gas, PadInput::A);
  ControlBindings::ResetToDefaults();
  for (int i = 0; i < kDriveActionCount; ++i) {
    // The cast relies on the actions being numbered from 0 up to kDriveActionCount without gaps.
    const auto a = static_cast<DriveAction>(i);
    EXPECT_EQ(ControlBindings::Get(a), ControlBindings::Default(a)) << ControlBindings::ActionName(a);
    // The stored entries are removed, not overwritten with the default text, so a later change of
    // defaults would reach a player who has reset.
    EXPECT_FALSE(Prefs::HasKey(keys::Control(ControlBindings::ActionName(a))));
  }
}

TEST_F(ControlBindingsTest, ABadStoredBindingFallsBackToTheDefaultWithOneLine) {
  // A stored binding reads as two keys split by a comma, then a semicolon and the pad input. The
  // list holds an unknown key, a single key without its comma, an unknown pad input and a text
  // with no pad part; one bad piece rejects the whole entry, even when the rest is valid.
  for (const char* bad : {"Banana,None;A", "W;RightTrigger", "W,None;Wobble", "", "W,S"}) {
    Prefs::Use(nullptr);
    Prefs::SetString(keys::Control("Gas"), bad);
    // Clears the log after the store was changed and before Get, so the one line counted below
    // comes from reading the binding. There is no call to Load: Get has to pick up the new store
    // by itself.
    Log::TakeLines();
    EXPECT_EQ(ControlBindings::Get(DriveAction::Gas), ControlBindings::Default(DriveAction::Gas)) << bad;
    const std::vector<std::string> lines = Log::TakeLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Control.Gas") != std::string::npos; }),
              1)
        << bad;
  }
}

TEST_F(ControlBindingsTest, ARoundTripThroughTheStoredTextKeepsEveryBinding) {
  for (int i = 0; i < kDriveActionCount; ++i) {
    const Binding b = ControlBindings::Default(static_cast<DriveAction>(i));
    EXPECT_EQ(ControlBindings::Parse(ControlBindings::Format(b)), b);
  }
}

TEST_F(ControlBindingsTest, KeysAndPadInputsReadThroughTheBindings) {
  ControlBindings::BindKey(DriveAction::Gas, KeyCode::G);
  // Fed input is read after a frame has run, so each feed is followed by Frame before the check. W
  // stays down while G is tested.
  Input::FeedKey(KeyCode::W, true);
  Engine::Get().Frame(1.0 / 60);
  EXPECT_FALSE(ControlBindings::Held(DriveAction::Gas)) << "the old key no longer drives";
  Input::FeedKey(KeyCode::G, true);
  Engine::Get().Frame(1.0 / 60);
  EXPECT_TRUE(ControlBindings::Held(DriveAction::Gas));

  Input::FeedGamepadConnected(true, "pad");
  // Half left on the left stick. Steering left and right each read one side of the same axis, so
  // the left amount is about 0.5 while the right one is exactly 0.
  Input::FeedGamepadSticks({-0.5f, 0}, {0, 0});
  Input::FeedGamepadTriggers(0.0f, 0.75f);
  Engine::Get().Frame(1.0 / 60);
  EXPECT_NEAR(ControlBindings::Amount(DriveAction::SteerLeft), 0.5f, 0.1f);
  EXPECT_FLOAT_EQ(ControlBindings::Amount(DriveAction::SteerRight), 0.0f);
  EXPECT_TRUE(ControlBindings::Pressed(DriveAction::SteerLeft)) << "the stick crossed its press travel";
  // The stick isn't fed again and stays where it was, so this second frame tells a press, which
  // lasts one frame, from a hold.
  Engine::Get().Frame(1.0 / 60);
  EXPECT_FALSE(ControlBindings::Pressed(DriveAction::SteerLeft)) << "only on the frame it crossed";
  // The trigger was pulled two frames ago, so this reports an input that is still held and not
  // just one that changed in the current frame.
  EXPECT_EQ(ControlBindings::PadPressedNow(), PadInput::RightTrigger);
}

}  // namespace
}  // namespace fh

namespace fh::progress {
namespace {

TEST(DesktopSettings, OutOfRangeStoredValuesFallBackToTheirDefaultsWithALine) {
  struct Case {
    std::string_view key;
    int stored;
  };
  // Each round damages one key in an empty store, so the other settings are at their defaults and
  // the same five expectations fit every case.
  for (const Case& c : {Case{keys::MusicVolume, 140}, Case{keys::EffectsVolume, -3}, Case{keys::Fullscreen, 7},
                        Case{keys::FieldOfView, 400}, Case{keys::Vsync, -1}}) {
    Prefs::Use(nullptr);
    Prefs::SetInt(c.key, c.stored);
    Log::TakeLines();
    const DisplaySettings d = LoadDisplaySettings();
    EXPECT_EQ(MusicVolume(), kFullVolume);
    EXPECT_EQ(EffectsVolume(), kFullVolume);
    EXPECT_FALSE(d.fullscreen);
    EXPECT_TRUE(d.vsync);
    EXPECT_EQ(d.fieldOfView, 0.0f);
    // The count covers the display settings and both volumes, so it is read after all three calls.
    // One line in total means that the damaged key is reported once and the absent keys say
    // nothing.
    EXPECT_EQ(Log::TakeLines().size(), 1u) << c.key;
    EXPECT_FALSE(Prefs::HasKey(c.key)) << "the bad value is gone: " << c.key;
  }
}

}  // namespace
}  // namespace fh::progress
