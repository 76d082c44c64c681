/*
 * Turns play, stop and property calls on a scene object into operations on one mixer source,
 * addressed by an id taken in the constructor and given back in the destructor. The fields here
 * are the game side's copy of the settings; a setter changes its field and PushParams sends the
 * whole set. Before a voice is started, stopped or read, AudioSystem catches up, so headless time
 * that has already passed runs under the old state. Play and PlayOneShot are refused while the
 * source is disabled.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"

namespace fh {
namespace {

Mixer& TheMixer() { return AudioSystem::Get().mixer(); }

// A clip about to play on the device is rendered here, on the game thread, not in the device's.
void Prepare(const AudioClip& clip) {
  if (AudioSystem::Get().deviceOpen()) clip.Load();
}

}  // namespace

AudioSource::AudioSource() {
  mixerId_ = TheMixer().AddSource();
  Bind(kPlay, [this] { Play(); });
  Bind(kStop, [this] { Stop(); });
  Bind(kPause, [this] { Pause(); });
  Bind(kUnPause, [this] { UnPause(); });
}

AudioSource::~AudioSource() { TheMixer().RemoveSource(mixerId_); }

void AudioSource::OnCreate() { PushParams(); }

// Starts at the beginning, because the Stop in OnDisable dropped the main voice and Play finds
// nothing to resume.
void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

// ignoreListenerPause is a plain public field without a setter, so a change to it waits for the
// next push from here.
void AudioSource::PushParams() {
  SourceParams p;
  p.volume = volume_;
  p.pitch = pitch_;
  p.loop = loop_;
  p.mute = mute_;
  p.ignoreListenerPause = ignoreListenerPause;
  p.music = music_;
  AudioSystem::Get().CatchUp();  // the time so far ran with the old values
  TheMixer().SetParams(mixerId_, p);
}

void AudioSource::set_clip(AudioClipPtr clip) {
  if (clip == clip_) return;
  AudioSystem::Get().CatchUp();
  clip_ = std::move(clip);
  TheMixer().StopMain(mixerId_);  // one-shots do not belong to the clip and play on
}

void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  PushParams();
}

void AudioSource::set_pitch(float pitch) {
  // Pitch 0 is allowed: the voice holds its position and still counts as playing.
  pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
  PushParams();
}

void AudioSource::set_loop(bool loop) {
  loop_ = loop;
  PushParams();
}

void AudioSource::set_mute(bool mute) {
  mute_ = mute;
  PushParams();
}

void AudioSource::set_music(bool music) {
  music_ = music;
  PushParams();
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource on '") + (sceneObject() ? sceneObject()->name : std::string("?")) +
                    "': cannot " + what + " a disabled audio source");
  return false;
}

void AudioSource::Play() {
  if (!clip_ || !CanPlay("play")) return;
  AudioSystem::Get().CatchUp();
  Mixer& mixer = TheMixer();
  // Both tests are needed: a source paused with only one-shots has no clip voice to resume, so it
  // starts the clip, which also unpauses the one-shots.
  if (mixer.IsPaused(mixerId_) && mixer.HasMainVoice(mixerId_)) {
    mixer.SetPaused(mixerId_, false);  // Play on a paused source resumes it
    return;
  }
  PushParams();
  // Must come before the voice is handed over, since the device thread may mix it as soon as the
  // mixer has it.
  Prepare(*clip_);
  mixer.Play(mixerId_, clip_, 0);
}

void AudioSource::Stop() {
  AudioSystem::Get().CatchUp();
  TheMixer().Stop(mixerId_);
}

void AudioSource::Pause() {
  AudioSystem::Get().CatchUp();
  TheMixer().SetPaused(mixerId_, true);
}

void AudioSource::UnPause() {
  AudioSystem::Get().CatchUp();
  TheMixer().SetPaused(mixerId_, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip || !CanPlay("play a one-shot on")) return;
  AudioSystem::Get().CatchUp();
  PushParams();
  Prepare(*clip);
  // There is no upper limit: a scale of 2 doubles the one-shot, and the mixer clamps the final
  // sum.
  TheMixer().PlayOneShot(mixerId_, clip, std::max(0.0f, volumeScale));
}

// Catching up first lets a finished voice drop out. Headless, a 1 s clip started at 10.0 and
// queried at 11.5 is advanced by 1.5 s, ends, and gives false.
bool AudioSource::isPlaying() const {
  AudioSystem::Get().CatchUp();
  return TheMixer().IsPlaying(mixerId_);
}

float AudioSource::time() const {
  AudioSystem::Get().CatchUp();
  return static_cast<float>(TheMixer().Time(mixerId_));
}

void AudioSource::set_time(float seconds) {
  AudioSystem::Get().CatchUp();
  TheMixer().Seek(mixerId_, seconds);
}

// Edits go through the setters so that they reach the mixer; writing the members directly would
// change only the copy here.
void AudioSource::Inspect(Inspector& in) {
  in.Property("clip", [this] { return clip_; }, [this](AudioClipPtr c) { set_clip(std::move(c)); });
  in.Property("volume", [this] { return volume_; }, [this](float v) { set_volume(v); });
  in.Property("pitch", [this] { return pitch_; }, [this](float v) { set_pitch(v); });
  in.Property("loop", [this] { return loop_; }, [this](bool v) { set_loop(v); });
  in.Property("mute", [this] { return mute_; }, [this](bool v) { set_mute(v); });
  in.Property("music", [this] { return music_; }, [this](bool v) { set_music(v); });
  in.Field("playOnAwake", playOnAwake);
  in.Field("ignoreListenerPause", ignoreListenerPause);
  in.Property("time", [this] { return time(); }, [this](float v) { set_time(v); });
  in.ReadOnly("isPlaying", isPlaying());
}

}  // namespace fh
