#pragma once
// The gameplay scene's register of audio sources: every effect of the level (reverse beeper,
// indicators, headlight click, fanfare, worker and lifter sounds, coin counter) plays through a
// source held here. It also plays the background music, cycles it through three tracks on
// request, and runs the truck horn, which fades out once its button is released.
// All sources are scene data; the manager never creates one.
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace fh {

class SoundManager : public Component {
  FH_COMPONENT(SoundManager)

 public:
  static constexpr const char* kSoundHorn = "SoundHorn";  // named operations
  static constexpr const char* kMuteHorn = "muteHorn";
  static constexpr const char* kChangeBGM = "changeBGM";
  static constexpr float kHornFadePerSecond = 1.2f;  // volume units per second of frame time
  static constexpr int kTrackCount = 3;

  static inline SoundManager* instance = nullptr;

  // ---- music ----
  Ref<SceneObject> BGM;               // the music player; has an audio source
  Ref<SceneObject> BGM1, BGM2, BGM3;  // hold the three tracks' clips; BGM3 is the start track
  int count = 0;                     // position in the music cycle, 0..2

  // ---- horn ----
  Ref<AudioSource> truckHorn;
  bool isHorn = false;  // the horn button is held

  // ---- truck and level effects ----
  Ref<AudioSource> TruckReverseSound;
  Ref<AudioSource> IndicatorSound, DipperSound, handBrakeSoundAudioSource;
  Ref<AudioSource> levelComplete, MissionStart;
  Ref<AudioSource> Race_TruckSound;  // the vehicle controller's engine sound
  Ref<AudioSource> workerStop, pushingSound, settingsSound, machineSound;
  Ref<AudioSource> cashCounter;

  SoundManager();
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;

  void SoundHorn();
  void muteHorn();
  void changeBGM();

  // The music player takes the clip of one of the track holders, without restarting.
  void SetMusicClip(const Ref<SceneObject>& track);
  // Plays or stops one of the sources above; nothing without a manager or that source.
  using Source = Ref<AudioSource> SoundManager::*;
  static void Play(Source source);
  static void Stop(Source source);

 private:
  AudioSource* MusicSource() const;
  AudioClipPtr ClipOf(const Ref<SceneObject>& holder) const;
  void FadeHorn(float frameTime);
};

}  // namespace fh
