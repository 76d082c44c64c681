#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AudioFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SoundBank.h"

namespace fh::test {
namespace {

struct Shape {
  float peak = 0;
  float rms = 0;
  float maxStep = 0;  // largest change between neighbouring frames inside the clip
  float seamStep = 0; // change from the last frame back to the first
};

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

TEST(ClipLibrary, EveryBuiltInSoundIsAudibleAndInRange) {
  for (const std::string& name : ClipLibrary::Names()) {
    AudioClipPtr clip = ClipLibrary::Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name, name);
    EXPECT_GT(clip->length(), 0.02f) << name;
    const Shape s = Measure(*clip);
    EXPECT_LE(s.peak, 1.0f) << name;
    EXPECT_GT(s.rms, 0.01f) << name << " is nearly silent";
  }
}

TEST(ClipLibrary, LoopsJoinWithoutAClick) {
  for (const char* name : {ClipLibrary::kEngineHum, ClipLibrary::kAirHorn, ClipLibrary::kIndicatorTick,
                           ClipLibrary::kReverseBeeper, ClipLibrary::kCoinCounter, ClipLibrary::kFootsteps,
                           ClipLibrary::kLifterWhine, ClipLibrary::kRainLoop, ClipLibrary::kPushScrape,
                           ClipLibrary::kMusic1, ClipLibrary::kMusic2, ClipLibrary::kMusic3}) {
    const Shape s = Measure(*ClipLibrary::Get(name));
    EXPECT_LE(s.seamStep, s.maxStep) << name << ": the loop point jumps more than the sound ever does";
  }
}

TEST(ClipLibrary, MusicIsThreeStereoLoopsOfTwentyToFortySeconds) {
  for (const char* name : {ClipLibrary::kMusic1, ClipLibrary::kMusic2, ClipLibrary::kMusic3}) {
    AudioClipPtr clip = ClipLibrary::Get(name);
    EXPECT_EQ(clip->channels(), 2) << name;
    EXPECT_GE(clip->length(), 20.0f) << name;
    EXPECT_LE(clip->length(), 40.0f) << name;
  }
}

TEST_F(AudioTest, MusicIsRenderedOnlyWhenItIsHeard) {
  AudioClipPtr music = sounds::Music("music", 1);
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

TEST(ClipLibrary, SynthesisIsDeterministic) {
  AudioClipPtr a = sounds::RainLoop("a");
  AudioClipPtr b = sounds::RainLoop("b");
  ASSERT_EQ(a->samples(), b->samples());
  for (int64_t i = 0; i < a->samples(); i += 97) ASSERT_EQ(a->Sample(i, 0), b->Sample(i, 0)) << i;
}

TEST(ClipLibrary, UnknownNamesLogAndAddedClipsAreFound) {
  Log::TakeLines();
  EXPECT_FALSE(ClipLibrary::Get("noSuchSound"));
  const auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("noSuchSound"), std::string::npos);
  ClipLibrary::Add(SineClip(0.1, 441, 44100, "contentBeep"));
  EXPECT_TRUE(ClipLibrary::Find("contentBeep"));
}

}  // namespace
}  // namespace fh::test
