/*
 * Builds the scene's sound manager as a small tree: one object carrying the SoundManager, and a
 * child with an AudioSource for each sound. AddSoundManager makes the parent first, because the
 * children hang under it; AddMusic and AddEffects then turn short specs into sources and store
 * them in the manager's fields. Nothing is played here.
 */
#include "content/sound/SoundManagerContent.h"

#include "platform/audio/AudioSource.h"
#include "content/sound/GameSounds.h"
#include "truck/SoundManager.h"

namespace fh::content {
namespace {

struct SourceSpec {
  const char* name;  // child object name, the same as the manager's field
  const char* clip;
  float volume;
  bool loop;
  // Effects leave this fifth value out of their braces and so get false; the music entries set it.
  bool music = false;
};

AudioSource* AddSource(Transform* parent, const SourceSpec& spec) {
  SceneObject* object = SceneObject::Create(spec.name);
  object->transform()->SetParent(parent, false);
  auto* source = object->AddComponent<AudioSource>();
  source->playOnAwake = false;  // the manager and the game's parts start every sound
  source->set_clip(GameSounds::Get(spec.clip));
  source->set_volume(spec.volume);
  source->set_loop(spec.loop);
  source->set_music(spec.music);
  return source;
}

void AddMusic(SoundManager& manager, Transform* parent) {
  // Music fields hold the child's scene object, where the effect fields hold the AudioSource
  // itself. BGM and BGM3 use the same clip and volume but are separate children.
  manager.BGM = AddSource(parent, {"BGM", GameSounds::kMusic3, 0.7f, true, true})->sceneObject();
  manager.BGM1 = AddSource(parent, {"BGM1", GameSounds::kMusic1, 1.0f, true, true})->sceneObject();
  manager.BGM2 = AddSource(parent, {"BGM2", GameSounds::kMusic2, 0.5f, true, true})->sceneObject();
  manager.BGM3 = AddSource(parent, {"BGM3", GameSounds::kMusic3, 0.7f, true, true})->sceneObject();
}

void AddEffects(SoundManager& manager, Transform* parent, Transform* truckSounds) {
  using L = GameSounds;
  // The last value is loop: true for sounds that run until stopped, such as the horn, false for
  // one-shots such as the handbrake hiss.
  manager.truckHorn = AddSource(parent, {"truckHorn", L::kAirHorn, 1.0f, true});
  manager.TruckReverseSound = AddSource(parent, {"TruckReverseSound", L::kReverseBeeper, 0.8f, true});
  manager.IndicatorSound = AddSource(parent, {"IndicatorSound", L::kIndicatorTick, 0.8f, true});
  manager.DipperSound = AddSource(parent, {"DipperSound", L::kHeadlightClick, 1.0f, false});
  manager.handBrakeSoundAudioSource = AddSource(parent, {"handBrakeSoundAudioSource", L::kHandbrakeHiss, 0.9f, false});
  manager.levelComplete = AddSource(parent, {"levelComplete", L::kWinFanfare, 1.0f, false});
  manager.MissionStart = AddSource(parent, {"MissionStart", L::kMissionChime, 1.0f, false});
  // Without a truck sound group the engine's source falls back to the manager's own object, so the
  // field is set either way.
  manager.Race_TruckSound = AddSource(truckSounds ? truckSounds : parent, {"Race_TruckSound", L::kEngineHum, 0.8f, true});
  manager.workerStop = AddSource(parent, {"workerStop", L::kWhistle, 1.0f, false});
  manager.pushingSound = AddSource(parent, {"pushingSound", L::kPushScrape, 0.8f, true});
  manager.settingsSound = AddSource(parent, {"settingsSound", L::kRatchet, 0.9f, false});
  manager.machineSound = AddSource(parent, {"machineSound", L::kLifterWhine, 0.8f, true});
  manager.cashCounter = AddSource(parent, {"cashCounter", L::kCoinCounter, 0.8f, true});
}

}  // namespace

SoundManager* AddSoundManager(Transform* parent, Transform* truckSounds) {
  SceneObject* object = SceneObject::Create("SoundManager");
  if (parent) object->transform()->SetParent(parent, false);
  auto* manager = object->AddComponent<SoundManager>();
  AddMusic(*manager, object->transform());
  AddEffects(*manager, object->transform(), truckSounds);
  return manager;
}

}  // namespace fh::content
