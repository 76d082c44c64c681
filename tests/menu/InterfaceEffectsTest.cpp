// The objective typewriter, the button shine and pulse, the countdown ring and the animation
// events, on the real gameplay scene.
#include <algorithm>
#include <optional>
#include <string>

#include "../level/GameplayFixture.h"
#include "level/Objective_panel.h"
#include "menu/AnimationEvents.h"
#include "menu/ButtonEffects.h"
#include "menu/TextWriter.h"
#include "platform/audio/AudioSource.h"
#include "platform/system/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "truck/SoundManager.h"

namespace fh::test {
namespace {

// Runs the interface effects on a started gameplay level, stepping frames by hand and reading the
// components' state between them. OpenObjective starts the level and waits for the typewriter; the
// static helpers then look up the screen, its text and the play button afresh on each call, so
// they follow a reloaded scene. The typewriter comes first in the chain: its end shows the play
// button, and only then can the shine and the pulse run. The ring test needs only a running level
// and builds its own object.
class InterfaceEffectsTest : public GameplayTest {
 protected:
  // Runs even when an assertion ends a test early, so a forced memory size does not reach the next
  // test.
  void TearDown() override {
    Device::SetMemoryOverride(std::nullopt);
    GameplayTest::TearDown();
  }
  static SceneObject* Screen() { return gm().UI_Panels.classicObjective.get(); }
  // Gives null when the text object is not there, which OpenObjective checks before any test uses
  // the writer.
  static TextWriter* Writer() {
    Transform* text = Screen()->transform()->FindDescendant("ObjectiveText");
    return text ? text->sceneObject()->GetComponent<TextWriter>() : nullptr;
  }
  static SceneObject* PlayButton() { return Screen()->transform()->FindDescendant("PlayButton")->sceneObject(); }
  static std::string Typed() { return Writer()->GetComponent<Text>()->text; }
  // Runs until the typewriter has started on the opened objective screen.
  void OpenObjective(int level) {
    StartLevel(level);
    ASSERT_TRUE(GameManager::instance && gm().levelReady());
    ASSERT_TRUE(Writer());
    ASSERT_TRUE(RunUntil([] { return Writer()->started(); }, 10.0));
  }
};

TEST_F(InterfaceEffectsTest, ObjectiveIsTypedOutThenTheStartButtonShows) {
  OpenObjective(0);
  TextWriter* writer = Writer();
  const std::string objective = Screen()->GetComponent<Objective_panel>()->objectiveText;
  // A longer text leaves room for the halfway check, which wants more than 5 characters but fewer
  // than all.
  ASSERT_GT(objective.size(), 20u);
  EXPECT_EQ(writer->story, objective);
  EXPECT_FALSE(PlayButton()->activeSelf());
  AdvanceGameTime(writer->TypingSeconds() / 2);
  EXPECT_FALSE(PlayButton()->activeSelf()) << "START shown before the text is complete";
  EXPECT_GT(Typed().size(), 5u);
  EXPECT_LT(Typed().size(), objective.size());
  // rfind with position 0 can match only at the very start, so the typed text must be a prefix of
  // the objective.
  EXPECT_EQ(objective.rfind(Typed(), 0), 0u) << "typed in order: " << Typed();
  // The second half plus one frame, scaled because the advance is in game time; it gives the last
  // step room to run.
  AdvanceGameTime(writer->TypingSeconds() / 2 + kFrame * Time::timeScale);
  EXPECT_EQ(Typed(), objective);
  EXPECT_TRUE(writer->finished());
  EXPECT_TRUE(PlayButton()->activeInHierarchy());
}

TEST_F(InterfaceEffectsTest, EmptyObjectiveShowsTheStartButtonAtOnce) {
  OpenObjective(0);
  // The screen opens before the test can reach it: start the writer again on an empty objective.
  TextWriter* writer = Writer();
  // Without this the first typing would go on writing into the same text as the restarted one.
  writer->StopAllSequences();
  Screen()->GetComponent<Objective_panel>()->objectiveText.clear();
  writer->OnStart();
  // No frame runs after OnStart, so an empty text has to finish inside the call itself.
  EXPECT_TRUE(Writer()->finished());
  EXPECT_EQ(Typed(), "");
  EXPECT_TRUE(PlayButton()->activeInHierarchy());
}

// The shine sweeps only on a device with more than 2048 MB; the pulse runs on every device.
TEST_F(InterfaceEffectsTest, ShineHiddenAtAndBelow2048MbAndSweepingAbove) {
  struct Case {
    int memoryMb;
    bool sweeps;
  };
  // 2048 and 2049 sit on either side of the limit.
  for (const Case c : {Case{1024, false}, Case{2048, false}, Case{2049, true}, Case{4096, true}}) {
    SCOPED_TRACE(c.memoryMb);
    Engine::Get().Reset();
    // Set after the reset and before the level opens, so the button starts up under this case's
    // memory size.
    Device::SetMemoryOverride(c.memoryMb);
    OpenObjective(0);
    auto* shine = PlayButton()->GetComponent<btnshine>();
    ASSERT_TRUE(shine && shine->shine);
    const float start = shine->shine->localPosition().x;
    EXPECT_FLOAT_EQ(start, -shine->offset);
    ASSERT_TRUE(RunUntil([] { return Writer()->finished(); }, 10.0));
    // The button was hidden while the text was typed, so the shine must still be at its starting
    // place, offset to the left.
    EXPECT_FLOAT_EQ(shine->shine->localPosition().x, start);
    Time::timeScale = 1;
    float lowest = start, highest = start, biggest = 1;
    // Covers the longest delay and two sweep times: a maxDelay of 3 and a speed of 1 would give 5
    // s.
    const double end = Time::time + shine->maxDelay + 2 * shine->speed;
    while (Time::time < end) {
      Engine::Get().Frame(kFrame);
      // The extremes are gathered each frame because the shine may be back at its start when the
      // loop ends.
      highest = std::max(highest, shine->shine->localPosition().x);
      lowest = std::min(lowest, shine->shine->localPosition().x);
      biggest = std::max(biggest, PlayButton()->transform()->localScale().x);
    }
    EXPECT_EQ(shine->shine->sceneObject()->activeSelf(), c.sweeps);
    if (c.sweeps) {
      // From -offset the shine has to pass half the offset on the other side: with an offset of
      // 200, from -200 to beyond 100.
      EXPECT_GT(highest, shine->offset * 0.5f) << "the sweep did not cross the button";
    } else {
      EXPECT_FLOAT_EQ(highest, start);
      EXPECT_FLOAT_EQ(lowest, start);
    }
    EXPECT_GT(biggest, 1.05f) << "START does not pulse";
    EXPECT_LE(biggest, animate_btn::kOutScale.x + 1e-4f);
  }
}

TEST_F(InterfaceEffectsTest, PushingSoundStartsOnceAndSettingsSoundFollowsItsStatus) {
  StartLevel(0);
  ASSERT_TRUE(SoundManager::instance);
  SoundManager& sounds = *SoundManager::instance;
  auto* events = Screen()->AddComponent<AnimationFuntions>();
  events->PushingSound();
  ASSERT_TRUE(sounds.pushingSound->isPlaying());
  // Stopped by hand so that a restart by the second event would show as playing.
  sounds.pushingSound->Stop();
  events->PushingSound();
  EXPECT_FALSE(sounds.pushingSound->isPlaying()) << "a second event restarted the pushing sound";
  events->SettingsSound(1);
  EXPECT_TRUE(sounds.settingsSound->isPlaying());
  // The sound is already on, so this shows that a status other than 1 does not stop it; 0 does.
  events->SettingsSound(7);
  EXPECT_TRUE(sounds.settingsSound->isPlaying());
  events->SettingsSound(0);
  EXPECT_FALSE(sounds.settingsSound->isPlaying());
  events->LifterSoundPlay();
  EXPECT_TRUE(sounds.machineSound->isPlaying());
  events->LifterSoundStop();
  EXPECT_FALSE(sounds.machineSound->isPlaying());
}

// The ring drains by a fixed step a frame: 334 frames whatever their length.
TEST_F(InterfaceEffectsTest, CountdownRingEmptiesIn334Frames) {
  StartLevel(0);
  SceneObject* ring = SceneObject::Create("Ring");
  auto* image = ring->AddComponent<Image>();
  // The ring is off while fade_out is added, so switching it on starts the effect with its image
  // in place.
  ring->SetActive(false);
  auto* fade = ring->AddComponent<fade_out>();
  ring->SetActive(true);
  int frames = 0;
  // The limit of 1000 ends the loop if the ring never empties.
  while (fade->fill_amount > 0 && frames < 1000) {
    // Frames alternate between 50 ms and about 11 ms; a drain that followed time would miss the
    // expected count.
    Engine::Get().Frame(frames % 2 ? 1.0 / 20 : 1.0 / 90);
    ++frames;
  }
  EXPECT_NEAR(frames, 334, 2);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
  EXPECT_EQ(fade->RunningSequenceCount(), 0);
}

}  // namespace
}  // namespace fh::test
