/*
 * Runs a mixer by itself, without engine or device, and checks both the samples it writes and the
 * positions and voices it reports. MixSeconds renders sound and moves time on, while Advance moves
 * time without output; several tests use both on one mixer. Peak and UpwardCrossings turn the
 * samples into a loudness and a pitch. The clips are sines of amplitude 1, so a peak reads
 * directly as the gain applied.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AudioFixture.h"
#include "platform/audio/Mixer.h"

namespace fh::test {
namespace {

constexpr int kRate = 44100;

std::vector<float> MixSeconds(Mixer& m, double seconds) {
  // The buffer holds a left and a right sample per frame, while Mix is given the number of frames:
  // 0.5 s is 22050 frames in 44100 floats.
  std::vector<float> out(static_cast<size_t>(std::lround(seconds * kRate)) * 2);
  m.Mix(out.data(), static_cast<int>(out.size() / 2));
  return out;
}

// Largest |sample| of one channel in [from, to) seconds.
float Peak(const std::vector<float>& st, int channel, double from, double to) {
  float peak = 0;
  // a and b count frames, not floats. The end is cut to the buffer, and an empty range gives a
  // peak of 0.
  const auto a = static_cast<size_t>(from * kRate), b = std::min(st.size() / 2, static_cast<size_t>(to * kRate));
  for (size_t i = a; i < b; ++i) peak = std::max(peak, std::fabs(st[2 * i + channel]));
  return peak;
}

// Counts rising zero crossings on the left channel, one per cycle, so the count is frequency times
// window length. Each sample is compared with the one before, hence the start one frame in; the
// end is not cut, so it must lie within the buffer.
int UpwardCrossings(const std::vector<float>& st, double from, double to) {
  int n = 0;
  for (size_t i = static_cast<size_t>(from * kRate) + 1; i < static_cast<size_t>(to * kRate); ++i)
    n += st[2 * (i - 1)] < 0 && st[2 * i] >= 0;
  return n;
}

TEST(Mixer, VolumeAndListenerVolumeScaleTheAmplitudeOnBothChannels) {
  struct Case {
    float volume, listener, peak;
  };
  for (const Case c : {Case{1, 1, 1}, Case{0.5f, 1, 0.5f}, Case{1, 0.5f, 0.5f}, Case{0.5f, 0.5f, 0.25f}}) {
    Mixer m;
    const auto id = m.AddSource();
    SourceParams p;
    p.volume = c.volume;
    m.SetParams(id, p);
    m.SetListener(false, c.listener);
    m.Play(id, SineClip(0.5));
    const auto out = MixSeconds(m, 0.4);
    EXPECT_NEAR(Peak(out, 0, 0.01, 0.4), c.peak, 0.01) << c.volume << " x " << c.listener;
    EXPECT_NEAR(Peak(out, 1, 0.01, 0.4), c.peak, 0.01);
  }
}

TEST(Mixer, AClipEndsAtItsLengthUnlessItLoops) {
  Mixer m;
  const auto once = m.AddSource();
  const auto looped = m.AddSource();
  SourceParams loop;
  loop.loop = true;
  m.SetParams(looped, loop);
  m.Play(once, SineClip(0.1));
  m.Play(looped, SineClip(0.1));

  Mixer alone;  // the looping source on its own, to look at its output
  const auto id = alone.AddSource();
  alone.SetParams(id, loop);
  alone.Play(id, SineClip(0.1));
  const auto out = MixSeconds(alone, 0.35);
  // This window lies beyond the 0.1 s clip, so only looping can fill it.
  EXPECT_GT(Peak(out, 0, 0.25, 0.35), 0.9f);

  MixSeconds(m, 0.35);
  EXPECT_FALSE(m.IsPlaying(once));
  EXPECT_TRUE(m.IsPlaying(looped));
  // 0.35 s is three full rounds of 0.1 s plus 0.05 s, and the position is counted within the
  // round.
  EXPECT_NEAR(m.Time(looped), 0.05, 1e-3);
  EXPECT_EQ(m.VoiceCount(), 1);
}

TEST(Mixer, PitchTwoPlaysAnOctaveUpInHalfTheTime) {
  Mixer m;
  const auto id = m.AddSource();
  SourceParams p;
  p.pitch = 2;
  m.SetParams(id, p);
  m.Play(id, SineClip(1.0, 441));
  const auto out = MixSeconds(m, 0.45);
  // 882 Hz over the 0.4 s window gives about 353 crossings; at normal pitch there would be about
  // 176.
  EXPECT_NEAR(UpwardCrossings(out, 0.05, 0.45), 2 * 441 * 0.4, 3);
  EXPECT_TRUE(m.IsPlaying(id));
  // 0.45 s is already mixed, so this reaches 0.499 s and the next step 0.501 s, on either side of
  // the 0.5 s end.
  m.Advance(0.049);
  EXPECT_TRUE(m.IsPlaying(id));
  m.Advance(0.002);
  EXPECT_FALSE(m.IsPlaying(id));
}

TEST(Mixer, ListenerPauseSilencesAndHoldsTimeExceptForSourcesThatIgnoreIt) {
  Mixer m;
  const auto music = m.AddSource();
  const auto menuClick = m.AddSource();
  SourceParams ignoring;
  ignoring.ignoreListenerPause = true;
  m.SetParams(menuClick, ignoring);
  m.Play(music, SineClip(1.0));
  m.Play(menuClick, SineClip(1.0));
  MixSeconds(m, 0.1);
  m.SetListener(true, 1);

  Mixer pausedMusicOnly;
  const auto id = pausedMusicOnly.AddSource();
  pausedMusicOnly.Play(id, SineClip(1.0));
  pausedMusicOnly.SetListener(true, 1);
  const auto silent = MixSeconds(pausedMusicOnly, 0.2);
  EXPECT_EQ(Peak(silent, 0, 0, 0.2), 0.0f);
  EXPECT_TRUE(pausedMusicOnly.IsPlaying(id)) << "paused by the listener is still playing";

  MixSeconds(m, 0.2);
  m.Advance(0.2);
  // The music stands at the 0.1 s it had before the pause, while the click has run 0.1 + 0.2 + 0.2
  // s.
  EXPECT_NEAR(m.Time(music), 0.1, 1e-3);
  EXPECT_NEAR(m.Time(menuClick), 0.5, 1e-3);
  m.SetListener(false, 1);
  m.Advance(0.1);
  EXPECT_NEAR(m.Time(music), 0.2, 1e-3);
}

TEST(Mixer, EffectsOffSilencesAllButMusicWhileTheirTimeRuns) {
  Mixer m;
  const auto effect = m.AddSource();
  const auto music = m.AddSource();
  SourceParams musicParams;
  musicParams.music = true;
  m.SetParams(music, musicParams);
  m.Play(effect, SineClip(1.0));
  m.SetEffectsOff(true);
  EXPECT_EQ(Peak(MixSeconds(m, 0.2), 0, 0, 0.2), 0.0f);
  EXPECT_TRUE(m.IsPlaying(effect));
  EXPECT_NEAR(m.Time(effect), 0.2, 1e-3);
  m.Play(music, SineClip(1.0));
  EXPECT_NEAR(Peak(MixSeconds(m, 0.2), 0, 0.01, 0.2), 1.0f, 0.01f);  // the music alone
  m.Stop(music);
  // The effect has run unheard for 0.4 s of its 1 s clip, so enough is left to be heard again.
  m.SetEffectsOff(false);
  EXPECT_NEAR(Peak(MixSeconds(m, 0.2), 0, 0.01, 0.2), 1.0f, 0.01f);  // the effect is back
}

TEST(Mixer, GroupVolumesScaleMusicAndEffectsApart) {
  Mixer m;
  const auto effect = m.AddSource();
  const auto music = m.AddSource();
  SourceParams musicParams;
  musicParams.music = true;
  m.SetParams(music, musicParams);
  // Music comes first and effects second, as the peaks of 0.5 for the effect and 0.25 for the
  // music show.
  m.SetGroupVolumes(0.25f, 0.5f);
  m.Play(effect, SineClip(1.0));
  EXPECT_NEAR(Peak(MixSeconds(m, 0.2), 0, 0.01, 0.2), 0.5f, 0.01f);
  m.Stop(effect);
  m.Play(music, SineClip(1.0));
  EXPECT_NEAR(Peak(MixSeconds(m, 0.2), 0, 0.01, 0.2), 0.25f, 0.01f);
  // Volumes outside 0 to 1 are clamped to the nearer end.
  m.SetGroupVolumes(2.0f, -1.0f);
  EXPECT_FLOAT_EQ(m.musicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(m.effectsVolume(), 0.0f);
}

TEST(Mixer, SourcePauseOneShotsAndStop) {
  Mixer m;
  const auto id = m.AddSource();
  m.Play(id, SineClip(1.0));
  m.PlayOneShot(id, SineClip(0.3), 0.5f);
  m.Advance(0.2);
  m.SetPaused(id, true);
  EXPECT_FALSE(m.IsPlaying(id));
  // Five seconds would outlast both sounds if the pause did not hold them.
  m.Advance(5);
  m.SetPaused(id, false);
  EXPECT_NEAR(m.Time(id), 0.2, 1e-3) << "pause holds the position";
  // From 0.2 to 0.35 s, past the end of the one-shot but not of the clip.
  m.Advance(0.15);
  EXPECT_EQ(m.VoiceCount(), 1) << "the 0.3 s one-shot ended beside the clip";
  m.Stop(id);
  EXPECT_FALSE(m.IsPlaying(id));
  EXPECT_EQ(m.VoiceCount(), 0);
}

TEST(Mixer, StopFadesOutInsteadOfCutting) {
  Mixer m;
  const auto id = m.AddSource();
  m.Play(id, SineClip(1.0, 441));
  MixSeconds(m, 0.1);
  m.Stop(id);
  // Some sound must remain in the first millisecond, little by 1.5 ms, and exact silence from 3 ms
  // on.
  const auto tail = MixSeconds(m, 0.01);
  EXPECT_GT(Peak(tail, 0, 0, 0.001), 0.0f);
  EXPECT_LT(Peak(tail, 0, 0.0015, 0.0019), 0.3f);
  EXPECT_EQ(Peak(tail, 0, 0.003, 0.01), 0.0f);
}

TEST(Mixer, ResamplesClipsOfAnotherRate) {
  Mixer m;
  const auto id = m.AddSource();
  m.Play(id, SineClip(1.0, 441, 22050));
  const auto out = MixSeconds(m, 0.5);
  // 441 Hz over 0.4 s is about 176 crossings. Reading the 22050 Hz clip one sample per output
  // frame would double that and end the clip at 0.5 s.
  EXPECT_NEAR(UpwardCrossings(out, 0.05, 0.45), 441 * 0.4, 3);
  EXPECT_NEAR(m.Time(id), 0.5, 1e-3);
}

}  // namespace
}  // namespace fh::test
