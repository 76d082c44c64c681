/*
 * Reads audio sources from the sound manager singleton on each call without caching, so the result
 * follows whichever manager is current.
 */
#include "level/SoundManagerLink.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "truck/SoundManager.h"

namespace fh::level {

bool HasSoundManager() { return SoundManager::instance != nullptr; }

AudioSource* BackgroundMusic() {
  const SoundManager* sounds = SoundManager::instance;
  // BGM is an object rather than a source, hence the extra component lookup.
  const SceneObject* holder = sounds ? sounds->BGM.get() : nullptr;
  return holder ? holder->GetComponent<AudioSource>() : nullptr;
}

AudioSource* RaceTruckSound() {
  const SoundManager* sounds = SoundManager::instance;
  return sounds ? sounds->Race_TruckSound.get() : nullptr;
}

}  // namespace fh::level
