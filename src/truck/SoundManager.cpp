/*
 * Runs the music player and the truck horn, and gives other code a static way to play or stop the
 * sources held here. A track's clip is read from its holder object's audio source and put on the
 * one player, BGM. SoundHorn raises isHorn and muteHorn lowers it, while the fade itself runs in
 * OnFrame. The static Play and Stop go through the singleton that OnCreate takes and do nothing
 * without it.
 */
#include "truck/SoundManager.h"

#include <utility>

#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {
namespace {

// The music cycle: the track each position puts on the player, and its volume.
struct Track {
  // Names a holder field without naming a manager, so the table can be constexpr; changeBGM
  // applies it to its own object.
  Ref<SceneObject> SoundManager::*holder;
  float volume;
};
constexpr Track kTracks[SoundManager::kTrackCount] = {
    {&SoundManager::BGM1, 1.0f},
    {&SoundManager::BGM2, 0.5f},
    {&SoundManager::BGM3, 0.7f},
};

}  // namespace

SoundManager::SoundManager() {
  Bind(kSoundHorn, [this] { SoundHorn(); });
  Bind(kMuteHorn, [this] { muteHorn(); });
  Bind(kChangeBGM, [this] { changeBGM(); });
}

void SoundManager::OnCreate() {
  TakeSingleton(instance, this);
  ExposeSingleton(instance);
}

// Starts BGM3 at the player's own volume and leaves count alone, so from count 0 the first
// changeBGM goes to BGM1.
void SoundManager::OnStart() {
  AudioSource* music = MusicSource();
  AudioClipPtr clip = music ? ClipOf(BGM3) : nullptr;
  if (!clip) return;
  music->set_clip(std::move(clip));
  music->Play();
}

void SoundManager::OnFrame() { FadeHorn(static_cast<float>(Time::frameTime)); }

void SoundManager::OnDestroy() {
  LeaveSingleton(instance, this);
}

void SoundManager::SoundHorn() {
  isHorn = true;
  if (!truckHorn) {
    Log::Error(sceneObject()->name + ": SoundManager has no truckHorn");
    return;
  }
  truckHorn->Play();
  // A fade after an earlier press may have left the volume low.
  truckHorn->set_volume(1.0f);
}

void SoundManager::muteHorn() { isHorn = false; }

void SoundManager::changeBGM() {
  if (Prefs::GetInt(keys::MusicsOff) != 0) return;
  // Advances before the clip is looked up, so a track without a clip isn't tried again by the next
  // request. From 0 the requests take BGM1, BGM2 and BGM3, and position 2 sets count back to 0.
  // With music switched off the position is kept.
  const int position = count++;
  if (position < 0 || position >= kTrackCount) return;  // off the cycle: the music stays
  const Track& track = kTracks[position];
  if (position == kTrackCount - 1) count = 0;
  AudioSource* music = MusicSource();
  AudioClipPtr clip = music ? ClipOf(this->*track.holder) : nullptr;
  if (!clip) return;
  music->set_clip(std::move(clip));
  music->set_volume(track.volume);
  music->Play();
}

void SoundManager::SetMusicClip(const Ref<SceneObject>& track) {
  AudioSource* music = MusicSource();
  if (AudioClipPtr clip = music ? ClipOf(track) : nullptr) music->set_clip(std::move(clip));
}

AudioSource* SoundManager::MusicSource() const {
  AudioSource* music = BGM ? BGM->GetComponent<AudioSource>() : nullptr;
  if (!music) Log::Error(sceneObject()->name + ": SoundManager's BGM has no audio source");
  return music;
}

AudioClipPtr SoundManager::ClipOf(const Ref<SceneObject>& holder) const {
  AudioSource* source = holder ? holder->GetComponent<AudioSource>() : nullptr;
  if (!source) {
    Log::Error(sceneObject()->name + ": SoundManager music track has no audio source");
    return nullptr;
  }
  return source->clip();
}

// While the button is held the horn keeps its volume; after release it drops to silence
// (about 0.83 s from full) and then stops.
void SoundManager::FadeHorn(float frameTime) {
  if (isHorn || !truckHorn) return;
  if (truckHorn->volume() > 0) {
    // Scaled by frame time, so the fade lasts equally long at any frame rate: a 0.05 s frame takes
    // off 0.06.
    truckHorn->set_volume(truckHorn->volume() - kHornFadePerSecond * frameTime);
    return;
  }
  // Reached on the frame after the last step down; writing 0 clears any overshoot that step left.
  truckHorn->set_volume(0);
  if (truckHorn->isPlaying()) truckHorn->Stop();
}

void SoundManager::Inspect(Inspector& in) {
  in.Field("BGM", BGM);
  in.Field("BGM1", BGM1);
  in.Field("BGM2", BGM2);
  in.Field("BGM3", BGM3);
  in.Field("count", count);
  in.Field("truckHorn", truckHorn);
  in.Field("isHorn", isHorn);
  in.Field("TruckReverseSound", TruckReverseSound);
  in.Field("IndicatorSound", IndicatorSound);
  in.Field("DipperSound", DipperSound);
  in.Field("handBrakeSoundAudioSource", handBrakeSoundAudioSource);
  in.Field("levelComplete", levelComplete);
  in.Field("MissionStart", MissionStart);
  in.Field("Race_TruckSound", Race_TruckSound);
  in.Field("workerStop", workerStop);
  in.Field("pushingSound", pushingSound);
  in.Field("settingsSound", settingsSound);
  in.Field("machineSound", machineSound);
  in.Field("cashCounter", cashCounter);
}

// The argument picks a field, so a caller names a sound without holding a reference to its source.
void SoundManager::Play(Source source) {
  if (AudioSource* s = instance ? (instance->*source).get() : nullptr) s->Play();
}

void SoundManager::Stop(Source source) {
  if (AudioSource* s = instance ? (instance->*source).get() : nullptr; s && s->isPlaying()) s->Stop();
}

}  // namespace fh
