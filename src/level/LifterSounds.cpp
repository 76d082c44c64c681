/*
 * Exposes starting and stopping the machine sound as named operations, naming the sound by member
 * so SoundManager resolves the source.
 */
#include "level/LifterSounds.h"

#include "truck/SoundManager.h"

namespace fh {

LifterSounds::LifterSounds() {
  Bind(kLifterSoundPlay, [this] { LifterSoundPlay(); });
  Bind(kLifterSoundStop, [this] { LifterSoundStop(); });
}

void LifterSounds::LifterSoundPlay() { SoundManager::Play(&SoundManager::machineSound); }

void LifterSounds::LifterSoundStop() { SoundManager::Stop(&SoundManager::machineSound); }

}  // namespace fh
