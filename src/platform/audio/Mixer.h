#pragma once
// The software mixer: every source's voices mixed into interleaved float stereo at the output
// rate, with volume, pitch (linear-interpolation resampling), loop, pause and the listener's
// global pause and volume. Pure C++ and thread-safe: the sound device's thread calls Mix while
// the game thread starts and stops voices. Advance moves every voice as Mix would, without
// producing samples (the headless clock).
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace fh {

struct SourceParams {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool ignoreListenerPause = false;
  bool music = false;  // in the music group: the effects switch leaves it alone
};

class Mixer {
 public:
  using SourceId = uint32_t;
  static constexpr int kDefaultRate = 44100;

  explicit Mixer(int outputRate = kDefaultRate);

  int outputRate() const;
  void SetOutputRate(int framesPerSecond);

  SourceId AddSource();
  void RemoveSource(SourceId id);
  void SetParams(SourceId id, const SourceParams& params);

  // The source's main voice: starts clip at fromSeconds (replacing what it played) and unpauses.
  void Play(SourceId id, AudioClipPtr clip, double fromSeconds = 0);
  // An extra voice on the source: never loops, does not touch the main voice.
  void PlayOneShot(SourceId id, AudioClipPtr clip, float volumeScale);
  void Stop(SourceId id);      // the main voice and every one-shot
  void StopMain(SourceId id);  // the main voice only
  void SetPaused(SourceId id, bool paused);
  // The main voice or a one-shot is playing and the source is not paused.
  bool IsPlaying(SourceId id) const;
  bool IsPaused(SourceId id) const;
  bool HasMainVoice(SourceId id) const;  // playing or paused
  double Time(SourceId id) const;        // seconds into the main voice's clip
  void Seek(SourceId id, double seconds);

  void SetListener(bool paused, float volume);
  bool listenerPaused() const;
  float listenerVolume() const;
  // Silences every source outside the music group; their voices keep running, as with mute.
  void SetEffectsOff(bool off);
  bool effectsOff() const;
  // The player's volumes, 0..1: music sources are scaled by the first, every other by the second.
  void SetGroupVolumes(float music, float effects);
  float musicVolume() const;
  float effectsVolume() const;

  // Overwrites `frames` stereo frames (2 floats each), clamped to -1..1.
  void Mix(float* stereo, int frames);
  void Advance(double seconds);
  void StopAll();
  int VoiceCount() const;

 private:
  static constexpr double kDeclickSeconds = 0.002;  // fade at every start and stop, against clicks

  struct Voice {
    AudioClipPtr clip;
    double position = 0;  // in clip frames
    float volumeScale = 1.0f;
    float fade = 0;       // 0..1, ramps up after a start and down after a stop
    bool stopping = false;
    bool loop = false;    // for stopping voices: the source's loop when it stopped
  };
  struct Source {
    SourceParams params;
    std::optional<Voice> main;
    std::vector<Voice> oneShots;
    std::vector<Voice> stopping;  // fading out; no longer playing as far as anyone asks
    bool paused = false;
  };

  bool Audible(const Source& s) const;
  // Moves a voice by `clipFrames`; false when a non-looping voice has ended.
  static bool Step(Voice& v, double clipFrames, bool loop);
  void MixVoice(Voice& v, const Source& s, bool loop, float* stereo, int frames, bool& alive) const;
  static void FadeOut(Source& s, Voice v);
  Source* Find(SourceId id);
  const Source* Find(SourceId id) const;

  mutable std::mutex mutex_;
  std::map<SourceId, Source> sources_;
  SourceId nextId_ = 1;
  int outputRate_;
  bool listenerPaused_ = false;
  float listenerVolume_ = 1.0f;
  bool effectsOff_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace fh
