/*
 * Checks the game's sound behaviours and the camera shake on a bare engine, without the gameplay
 * scene. The tests create objects directly or through the sound content builder, call their
 * methods as buttons and triggers would, and step frames by hand, so waits are whole numbers of
 * known steps. Results are read back from the audio sources, transforms and log. The shake tests
 * measure amplitudes with much finer frames than the sound tests, and their measuring helper
 * itself moves time on, so the order of its calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "content/sound/SoundManagerContent.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "content/sound/GameSounds.h"
#include "platform/core/Core.h"
#include "platform/core/Inspector.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"
#include "truck/GUISounds.h"
#include "truck/PlayDingSound.h"
#include "truck/SOund2.h"
#include "truck/SoundManager.h"
#include "truck/Vibration.h"

namespace fh::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class SoundTest : public ::testing::Test {
 protected:
  // Static state such as SoundManager::instance outlives a test, so the engine is reset both
  // before and after. The taken log lines are dropped, which keeps earlier output from satisfying
  // Logged.
  void SetUp() override {
    Engine::Get().Reset();
    AudioSystem::Get().CloseDevice();
    Prefs::Use(nullptr);
    Log::TakeLines();
  }
  void TearDown() override { Engine::Get().Reset(); }

  static void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(dt);
  }
  // Rounds to whole frames rather than cutting down, so a quotient just under a whole number loses
  // no frame. For example 0.78 s at 60 frames per second is 46.8, which runs 47 frames.
  static void Advance(double seconds, double dt = kFrame) { Frames(static_cast<int>(std::lround(seconds / dt)), dt); }
  // Takes the lines as it searches, so a second call sees what was logged after the first. Two
  // fragments of the same batch can't be checked with two calls.
  static bool Logged(const std::string& fragment) {
    for (const auto& line : Log::TakeLines())
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }
};

class SoundManagerTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    {
      Engine::BuildScope scope;
      manager = content::AddSoundManager(nullptr);
    }
    Frames(1);
  }
  AudioSource* Music() const { return manager->BGM->GetComponent<AudioSource>(); }
  std::string MusicClip() const { return Music()->clip() ? Music()->clip()->name : ""; }

  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, RegistersItselfAndStartsTheThirdTrack) {
  EXPECT_EQ(SoundManager::instance, manager);
  EXPECT_EQ(Inspection::Instance("SoundManager"), manager->sceneObject());
  EXPECT_EQ(MusicClip(), content::GameSounds::kMusic3);
  EXPECT_TRUE(Music()->isPlaying());
  // The count is 0 although the third track is playing, so the first button press moves on to the
  // first track.
  EXPECT_EQ(manager->count, 0);
  for (const char* field : {"BGM", "truckHorn", "TruckReverseSound", "DipperSound", "levelComplete", "Race_TruckSound",
                            "cashCounter", "workerStop", "machineSound"}) {
    FieldResult result = GetField(*manager, field);
    EXPECT_TRUE(result.ok && !result.value.is_null()) << field;
  }
}

TEST_F(SoundManagerTest, MusicButtonCyclesThroughTheThreeTracks) {
  struct Press {
    const char* clip;
    float volume;
    int countAfter;
  };
  // The fourth row repeats the first to prove the wrap: the count runs 0, 1, 2, 0, 1.
  const Press presses[] = {
      {content::GameSounds::kMusic1, 1.0f, 1},
      {content::GameSounds::kMusic2, 0.5f, 2},
      {content::GameSounds::kMusic3, 0.7f, 0},
      {content::GameSounds::kMusic1, 1.0f, 1},
  };
  for (const Press& press : presses) {
    // Moves the play position off zero; without this wait the time check below would pass even if
    // the track had not restarted.
    Advance(0.25);
    manager->changeBGM();
    EXPECT_EQ(MusicClip(), press.clip);
    EXPECT_FLOAT_EQ(Music()->volume(), press.volume);
    EXPECT_EQ(manager->count, press.countAfter);
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_NEAR(Music()->time(), 0.0f, 1e-3) << "each change plays the track from its start";
  }
}

TEST_F(SoundManagerTest, MusicButtonDoesNothingWhenMusicIsOffOrTheCycleIsLost) {
  Prefs::SetInt(keys::MusicsOff, 1);
  manager->changeBGM();
  EXPECT_EQ(MusicClip(), content::GameSounds::kMusic3);
  EXPECT_EQ(manager->count, 0);

  Prefs::SetInt(keys::MusicsOff, 0);
  // The cycle uses 0, 1 and 2. A count of 5 matches no track, so the press must leave both the
  // clip and its volume of 0.7 alone.
  manager->count = 5;
  manager->changeBGM();
  EXPECT_EQ(MusicClip(), content::GameSounds::kMusic3);
  EXPECT_FLOAT_EQ(Music()->volume(), 0.7f);
}

TEST_F(SoundManagerTest, ReleasedHornFadesOutAndStops) {
  AudioSource* horn = manager->truckHorn.get();
  manager->SoundHorn();
  Advance(2.0);
  EXPECT_TRUE(horn->isPlaying());
  EXPECT_FLOAT_EQ(horn->volume(), 1.0f) << "no fade while held";

  manager->muteHorn();
  // The release starts the fade. It is still audible after 47 frames, about 0.78 s, and must be
  // finished 6 frames later, at about 0.88 s, which brackets its length from both sides.
  Advance(0.78);
  EXPECT_TRUE(horn->isPlaying());
  EXPECT_GT(horn->volume(), 0.0f);
  Advance(0.1);
  EXPECT_FALSE(horn->isPlaying());
  EXPECT_FLOAT_EQ(horn->volume(), 0.0f);

  // The fade left the volume at zero, so a new press has to restore it as well as start the
  // source.
  manager->SoundHorn();
  Frames(1);
  EXPECT_TRUE(horn->isPlaying());
  EXPECT_FLOAT_EQ(horn->volume(), 1.0f);
}

TEST_F(SoundTest, ManagerWithoutSourcesLogsAndSkips) {
  SceneObject* object = SceneObject::Create("EmptySounds");
  // Added without the content builder, so none of its source fields are set.
  auto* manager = object->AddComponent<SoundManager>();
  Frames(1);
  EXPECT_TRUE(Logged("EmptySounds"));
  manager->changeBGM();
  manager->SoundHorn();
  Frames(2);
  EXPECT_TRUE(Logged("truckHorn"));
  // The held state is recorded even though there is no horn to play.
  EXPECT_TRUE(manager->isHorn);
}

// ---- shake ----

class VibrationTest : public SoundTest {
 protected:
  static constexpr double kFineFrame = 1.0 / 600.0;  // fine frames so each swing ends on time

  Vibration* MakeShaker(bool onAwake) {
    // Creation callbacks wait for the end of this scope, so vibrateOnAwake and the amounts set
    // below are in place when the shaker wakes. Without it, a shake on creation would start before
    // the fields were filled in.
    Engine::BuildScope scope;
    SceneObject* object = SceneObject::Create("ShakeCam");
    auto* v = object->AddComponent<Vibration>();
    v->vibrateOnAwake = onAwake;
    v->startingShakeDistance = {0.2f, 0.1f, 0};
    // The glm constructor takes w first, so this is x 0.02 and z 0.01 with w 0.
    v->startingRotationAmount = glm::quat(0, 0.02f, 0, 0.01f);
    return v;
  }
  // The largest distance from the rest position seen over `seconds`.
  static float PeakOffset(const Vibration& v, double seconds) {
    float peak = 0;
    // A negative time gives a negative count, so no frame runs and the peak is 0. The one-shake
    // case below relies on this.
    for (int i = 0; i < std::lround(seconds / kFineFrame); ++i) {
      Engine::Get().Frame(kFineFrame);
      peak = std::max(peak, glm::length(v.transform()->localPosition() - v.originalPosition));
    }
    return peak;
  }
};

TEST_F(VibrationTest, ShakeSwingsAndDecaysThenRestoresThePose) {
  struct Case {
    float speed;  // radians per second
    int shakes;
    float multiplier;
  };
  const Case cases[] = {{60, 8, 0.5f}, {30, 3, 0.8f}, {90, 1, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " shakes " << c.shakes);
    Vibration* v = MakeShaker(false);
    v->shakeSpeed = c.speed;
    v->numberOfShakes = c.shakes;
    v->decreaseMultiplier = c.multiplier;
    v->StartShaking();
    // One swing is a full sine period: at 60 radians per second it lasts about 0.105 s, or 63 fine
    // frames.
    const double swing = 2 * M_PI / c.speed;
    const float full = glm::length(v->startingShakeDistance);

    EXPECT_NEAR(PeakOffset(*v, swing), full, full * 0.01f) << "first swing at full amplitude";
    if (c.shakes > 1) {
      // The multiplier applies once per swing. The full offset is about 0.224, so 0.5 gives a
      // second peak of about 0.112 and 0.8 gives about 0.179.
      EXPECT_NEAR(PeakOffset(*v, swing), full * c.multiplier, full * 0.02f);
    }
    // Two swings have been watched, so this runs the remaining ones less 5 ms, and the 20 ms after
    // it cross the end. With 8 shakes that is 6 swings, about 0.62 s.
    PeakOffset(*v, swing * (c.shakes - 2) - 0.005);
    EXPECT_GT(v->RunningSequenceCount(), 0) << "still shaking just before the last swing ends";
    PeakOffset(*v, 0.02);
    EXPECT_EQ(v->RunningSequenceCount(), 0);
    // Compared exactly: the rest position is put back, not merely approached.
    EXPECT_EQ(v->transform()->localPosition(), v->originalPosition);
    Destroy(v->sceneObject());
    Frames(1);
  }
}

TEST_F(VibrationTest, StartsOnCreationAndRestartsFromTheRestPose) {
  Vibration* v = MakeShaker(true);
  EXPECT_GT(v->RunningSequenceCount(), 0);
  // MakeShaker leaves the count and speed alone, so 8 and 60 are the component's defaults, copied
  // to the actual values when the shake starts.
  EXPECT_EQ(v->actualNumberOfShakes, 8);
  EXPECT_FLOAT_EQ(v->actualShakeSpeed, 60.0f);
  Frames(3);
  ASSERT_NE(v->transform()->localPosition(), v->originalPosition);
  const glm::quat shaken = v->transform()->localRotation();
  EXPECT_FALSE(std::isnan(shaken.w)) << "the zero rest rotation before a first shake reads as no rotation";
  EXPECT_GT(std::abs(shaken.x), 0.0f) << "the rotation swings on x";
  v->StopShaking();
  EXPECT_EQ(v->RunningSequenceCount(), 0);
  EXPECT_EQ(v->transform()->localPosition(), v->originalPosition);
}

TEST_F(VibrationTest, ContinuousShakeNeverCountsDown) {
  Vibration* v = MakeShaker(false);
  v->shakeContinuous = true;
  v->numberOfShakes = 1;
  v->StartShaking();
  // At the default speed this is more than 28 swings, far past the single one asked for.
  Advance(3.0);
  EXPECT_GT(v->RunningSequenceCount(), 0);
}

TEST_F(VibrationTest, RandomShakeDrawsAroundTheStartingValues) {
  Vibration* v = MakeShaker(false);
  // No frame runs between the starts, so each one replaces a shake still in progress and must draw
  // from the starting values, not from the last draw.
  for (int i = 0; i < 50; ++i) {
    v->StartShakingRandom(0.1f, 0.3f, 0.01f, 0.02f);
    // The bounds lie a fifth either side of the defaults. For 8 shakes that is 6.4 to 9.6, which
    // gives 6 to 9 as whole numbers; for the speed of 60 it is 48 to 72.
    EXPECT_GE(v->actualNumberOfShakes, 6);
    EXPECT_LE(v->actualNumberOfShakes, 9);
    EXPECT_GE(v->actualShakeSpeed, 48.0f);
    EXPECT_LE(v->actualShakeSpeed, 72.0f);
    EXPECT_GE(v->actualDecreaseMultiplier, 0.4f);
    EXPECT_LE(v->actualDecreaseMultiplier, 0.6f);
    EXPECT_FLOAT_EQ(v->actualStartingRotationAmount.w, 1.0f);
    // The range applies to all three axes, including z, whose starting distance is 0.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(v->actualStartingShakeDistance[axis], 0.1f);
      EXPECT_LE(v->actualStartingShakeDistance[axis], 0.3f);
    }
  }
}

// ---- the small sound behaviours ----

TEST_F(SoundTest, SmallSoundBehavioursPlayTheirOwnSource) {
  SceneObject* object = nullptr;
  {
    Engine::BuildScope scope;
    object = SceneObject::Create("Buttons");
    auto* source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->set_clip(content::GameSounds::Get(content::GameSounds::kDing));
    object->AddComponent<GUISounds>()->ButtonClick = content::GameSounds::Get(content::GameSounds::kButtonClick);
    object->AddComponent<SOund2>();
    object->AddComponent<PlayDingSound>();
  }
  // A request made before the object's first frame is dropped: the flag is cleared but nothing
  // plays. The same request once the object is running does start the ding.
  PlayDingSound::PlayingDing = true;
  Frames(1);
  AudioSource* source = object->GetComponent<AudioSource>();
  EXPECT_FALSE(PlayDingSound::PlayingDing) << "cleared when the ding starts";
  EXPECT_FALSE(source->isPlaying());

  PlayDingSound::PlayingDing = true;
  Frames(1);
  EXPECT_FALSE(PlayDingSound::PlayingDing);
  EXPECT_TRUE(source->isPlaying());

  object->GetComponent<SOund2>()->soundoff();
  EXPECT_FALSE(source->isPlaying());
  object->GetComponent<SOund2>()->soundon();
  EXPECT_TRUE(source->isPlaying());

  // The behaviours share one source, so a click replaces the ding clip on it.
  object->GetComponent<GUISounds>()->ButtonClicked();
  EXPECT_EQ(source->clip()->name, content::GameSounds::kButtonClick);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace fh::test
