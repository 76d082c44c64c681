#include "level/LifterSounds.h"

#include "platform/audio/AudioSource.h"
#include "truck/SoundManager.h"

namespace fh {
namespace {

AudioSource* MachineSound() { return SoundManager::instance ? SoundManager::instance->machineSound.get() : nullptr; }

}  // namespace

LifterSounds::LifterSounds() {
  Bind(kLifterSoundPlay, [this] { LifterSoundPlay(); });
  Bind(kLifterSoundStop, [this] { LifterSoundStop(); });
}

void LifterSounds::LifterSoundPlay() {
  if (AudioSource* machine = MachineSound()) machine->Play();
}

void LifterSounds::LifterSoundStop() {
  if (AudioSource* machine = MachineSound(); machine && machine->isPlaying()) machine->Stop();
}

}  // namespace fh
