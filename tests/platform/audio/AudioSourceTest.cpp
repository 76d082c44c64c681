/*
 * Checks an audio source as game code uses it: playing, pausing, looping, one-shots and access to
 * its fields by name. The fixture closes the device, so engine frames alone move playback along.
 * MakeSource builds a speaker, and the length of its generated clip decides the frame on which
 * isPlaying must turn false.
 */
#include "AudioFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Inspector.h"

namespace fh::test {
namespace {

using AudioSources = AudioTest;

AudioSource* MakeSource(AudioClipPtr clip, bool playOnAwake = false) {
  // playOnAwake and the clip are set after AddComponent but inside the scope, and such a source is
  // expected to be playing as soon as this returns, before any frame.
  Engine::BuildScope scope;
  auto* s = SceneObject::Create("speaker")->AddComponent<AudioSource>();
  s->playOnAwake = playOnAwake;
  s->set_clip(std::move(clip));
  return s;
}

TEST_F(AudioSources, APlayedClipIsPlayingForExactlyItsLength) {
  AudioSource* s = MakeSource(SineClip(0.5));
  // Frames before Play must not count towards time(). From Play on, 0.5 s is 30 frames, so the
  // clip still plays at frame 29.
  Frames(3);
  s->Play();
  Frames(29);  // 0.483 s
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 29.0 / 60, 1e-3);
  Frames(1);  // 0.5 s
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSources, RunsOnUnscaledTimeAndStandsStillWhileTheListenerIsPaused) {
  AudioSource* s = MakeSource(SineClip(0.5));
  s->Play();
  Time::timeScale = 0;  // a frozen game does not stop sound
  Frames(15);
  AudioListener::set_pause(true);
  Frames(60);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25, 1e-3);
  AudioListener::set_pause(false);
  // 15 frames ran before the listener pause and the 60 during it do not count, so 15 of the clip's
  // 30 are left.
  Frames(14);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSources, EnablingPlaysOnAwakeAndDisablingStops) {
  AudioSource* s = MakeSource(SineClip(2.0), /*playOnAwake=*/true);
  EXPECT_TRUE(s->isPlaying());
  s->set_enabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Logged("cannot play a disabled audio source"));
  // playOnAwake starts the clip on each enable; the refused Play above is not what is heard here.
  s->set_enabled(true);
  EXPECT_TRUE(s->isPlaying());
  s->sceneObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSources, PauseResumesWherePlayOrUnPauseContinue) {
  AudioSource* s = MakeSource(SineClip(2.0));
  s->Play();
  Frames(30);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Frames(30);
  s->Play();  // on a paused source: resumes
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5, 1e-3);
  // Stop drops the position that Pause had kept at 0.5 s, so the next Play begins at 0.
  s->Stop();
  s->Play();
  EXPECT_NEAR(s->time(), 0.0, 1e-6);
}

TEST_F(AudioSources, LoopKeepsPlayingAndANewClipStopsTheOld) {
  AudioSource* s = MakeSource(SineClip(0.25));
  s->set_loop(true);
  s->Play();
  // 60 frames are four rounds of the 0.25 s clip.
  Frames(60);
  EXPECT_TRUE(s->isPlaying());
  s->set_clip(SineClip(0.25, 880));
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSources, OneShotsOverlapAndCountAsPlaying) {
  AudioSource* s = MakeSource(nullptr);
  s->PlayOneShot(SineClip(0.5), 1);
  Frames(15);
  s->PlayOneShot(SineClip(0.5), 1);
  EXPECT_EQ(AudioSystem::Get().mixer().VoiceCount(), 2);
  // The one-shots start at 0 and 0.25 s, so at 0.5 s only the first has ended; the second lasts
  // until 0.75 s.
  Frames(15);
  EXPECT_TRUE(s->isPlaying()) << "the second one-shot still plays";
  Frames(15);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSources, PitchShortensPlaybackOnTheEngineClock) {
  AudioSource* s = MakeSource(SineClip(1.0));
  // At pitch 2 the 1 s clip takes 0.5 s, which is 30 frames.
  s->set_pitch(2);
  s->Play();
  Frames(29);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSources, AutomationSeesTheFieldsAndSetsTheClipByName) {
  ClipLibrary::Add(SineClip(0.5, 441, 44100, "testTone"));
  AudioSource* s = MakeSource(nullptr);
  ASSERT_TRUE(SetField(*s, "clip", "testTone").ok);
  EXPECT_EQ(GetField(*s, "clip").value, "testTone");
  EXPECT_FALSE(SetField(*s, "clip", "noSuchSound").ok);
  ASSERT_TRUE(SetField(*s, "volume", 0.25).ok);
  EXPECT_FLOAT_EQ(s->volume(), 0.25f);
  ASSERT_TRUE(s->CallOperation(AudioSource::kPlay));
  EXPECT_EQ(GetField(*s, "isPlaying").value, true);
  ASSERT_TRUE(SetStaticField("AudioListener", "pause", true).ok);
  EXPECT_TRUE(AudioListener::pause());
}

TEST_F(AudioSources, EngineResetStopsEverythingAndClearsTheListenerPause) {
  AudioSource* s = MakeSource(SineClip(5.0));
  // A looping source does not end by itself, so a voice count of 0 must come from the reset.
  s->set_loop(true);
  s->Play();
  AudioListener::set_pause(true);
  Engine::Get().Reset();
  EXPECT_EQ(AudioSystem::Get().mixer().VoiceCount(), 0);
  EXPECT_FALSE(AudioListener::pause());
}

}  // namespace
}  // namespace fh::test
