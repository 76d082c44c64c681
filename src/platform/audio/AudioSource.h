#pragma once
// A sound player on a scene object. It plays one clip at a time (Play, loop, pause) plus any
// number of overlapping one-shots (PlayOneShot), all with the source's volume and pitch.
// A disabled source (or one on an inactive object) is silent: disabling stops it, and enabling
// plays the clip again when playOnAwake is set. Playback itself runs in the AudioSystem's mixer:
// on the sound device in real time, or headless on the engine's unscaled clock.
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace fh {

class AudioSource : public Component {
  FH_COMPONENT(AudioSource)

 public:
  static constexpr const char* kPlay = "Play";
  static constexpr const char* kStop = "Stop";
  static constexpr const char* kPause = "Pause";
  static constexpr const char* kUnPause = "UnPause";
  static constexpr float kMaxPitch = 4.0f;

  AudioSource();
  ~AudioSource() override;

  bool playOnAwake = true;          // play the clip whenever the source becomes enabled
  bool ignoreListenerPause = false;  // plays through AudioListener pause (menu clicks); read by Play

  const AudioClipPtr& clip() const { return clip_; }
  // Changing the clip stops what the source plays with the old one.
  void set_clip(AudioClipPtr clip);
  float volume() const { return volume_; }
  void set_volume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void set_pitch(float pitch);    // playback rate; 2 plays an octave up in half the time; clamped to 0..4
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  bool mute() const { return mute_; }
  void set_mute(bool mute);       // silent, but time still runs
  bool music() const { return music_; }
  void set_music(bool music);     // a music source plays through AudioListener's effects switch

  void Play();                    // from the start of clip
  void Stop();                    // the clip and every one-shot
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  // The clip or a one-shot is playing (not paused). Stays true through AudioListener pause.
  bool isPlaying() const;
  // Playback position of the clip in seconds.
  float time() const;
  void set_time(float seconds);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;

  uint32_t mixerId() const { return mixerId_; }

 private:
  void PushParams();
  bool CanPlay(const char* what) const;  // logs when the source is disabled

  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool music_ = false;
  uint32_t mixerId_ = 0;
};

}  // namespace fh
