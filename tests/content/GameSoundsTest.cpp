/*
 * Checks the game's synthesised sounds by reading their samples rather than by listening. One
 * helper reduces a clip to its peak, its loudness and its jumps between frames, and the audibility
 * and loop tests compare those numbers. Named sounds come through GameSounds::Get, while the music
 * laziness and determinism tests build their clips directly from content::sounds. The laziness
 * test depends on its order, because reading a single sample renders the clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/sound/GameSounds.h"
#include "content/sound/HazardSounds.h"
#include "content/sound/SoundBank.h"
#include "platform/audio/AudioFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"

namespace fh::test {
namespace {

using content::GameSounds;

struct Shape {
  float peak = 0;
  float rms = 0;
  float maxStep = 0;   // largest change between neighbouring frames inside the clip
  float seamStep = 0;  // change from the last frame back to the first
};

// Walks one channel at a time, so a step compares a channel only with itself. A mono clip of 0,
// 0.5, -0.5, 0.25 gives peak 0.5, rms 0.375, maxStep 1.0 and seamStep 0.25. The clip needs at
// least one frame, since the seam reads frame n - 1.
Shape Measure(const AudioClip& clip) {
  Shape s;
  double sum = 0;
  const int64_t n = clip.samples();
  for (int c = 0; c < clip.channels(); ++c)
    for (int64_t i = 0; i < n; ++i) {
      const float v = clip.Sample(i, c);
      s.peak = std::max(s.peak, std::fabs(v));
      sum += v * v;
      if (i > 0) s.maxStep = std::max(s.maxStep, std::fabs(v - clip.Sample(i - 1, c)));
    }
  s.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(n * clip.channels())));
  for (int c = 0; c < clip.channels(); ++c)
    s.seamStep = std::max(s.seamStep, std::fabs(clip.Sample(0, c) - clip.Sample(n - 1, c)));
  return s;
}

// Both registrations must run before the names are listed, or the count and the loop would miss
// sounds.
TEST(GameSounds, EverySoundIsAudibleAndInRange) {
  GameSounds::Register();
  content::RegisterHazardSounds();
  ASSERT_GE(ClipLibrary::Names().size(), 29u);  // 26 of the game, 3 of the props
  for (const std::string& name : ClipLibrary::Names()) {
    AudioClipPtr clip = GameSounds::Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name, name);
    EXPECT_GT(clip->length(), 0.02f) << name;
    const Shape s = Measure(*clip);
    EXPECT_LE(s.peak, 1.0f) << name;
    EXPECT_GT(s.rms, 0.01f) << name << " is nearly silent";
  }
}

TEST(GameSounds, LoopsJoinWithoutAClick) {
  for (const char* name :
       {GameSounds::kEngineHum, GameSounds::kAirHorn, GameSounds::kIndicatorTick, GameSounds::kReverseBeeper,
        GameSounds::kCoinCounter, GameSounds::kFootsteps, GameSounds::kLifterWhine, GameSounds::kRainLoop,
        GameSounds::kPushScrape, GameSounds::kMusic1, GameSounds::kMusic2, GameSounds::kMusic3}) {
    const Shape s = Measure(*GameSounds::Get(name));
    // The limit is the clip's own largest step, so a rough sound may jump more at its seam than a
    // smooth one.
    EXPECT_LE(s.seamStep, s.maxStep) << name << ": the loop point jumps more than the sound ever does";
  }
}

TEST(GameSounds, MusicIsThreeStereoLoopsOfTwentyToFortySeconds) {
  for (const char* name : {GameSounds::kMusic1, GameSounds::kMusic2, GameSounds::kMusic3}) {
    AudioClipPtr clip = GameSounds::Get(name);
    EXPECT_EQ(clip->channels(), 2) << name;
    EXPECT_GE(clip->length(), 20.0f) << name;
    EXPECT_LE(clip->length(), 40.0f) << name;
  }
}

TEST_F(AudioTest, MusicIsRenderedOnlyWhenItIsHeard) {
  AudioClipPtr music = content::sounds::Music("music", 1);
  EXPECT_GT(music->length(), 20.0f);
  auto* source = SceneObject::Create("BGM")->AddComponent<AudioSource>();
  source->set_clip(music);
  source->Play();
  Frames(10);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(music->loaded()) << "the headless clock needs only the length";
  (void)music->Sample(0, 0);  // reading a sample renders it
  EXPECT_TRUE(music->loaded());
}

TEST(GameSounds, SynthesisIsDeterministic) {
  AudioClipPtr a = content::sounds::RainLoop("a");
  AudioClipPtr b = content::sounds::RainLoop("b");
  ASSERT_EQ(a->samples(), b->samples());
  // Samples every 97th frame of the first channel and wants exact equality, with no tolerance.
  for (int64_t i = 0; i < a->samples(); i += 97) ASSERT_EQ(a->Sample(i, 0), b->Sample(i, 0)) << i;
}

}  // namespace
}  // namespace fh::test
