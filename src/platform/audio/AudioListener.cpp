#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace fh {

bool AudioListener::pause() { return AudioSystem::Get().mixer().listenerPaused(); }

void AudioListener::set_pause(bool paused) {
  AudioSystem& audio = AudioSystem::Get();
  audio.CatchUp();  // the time before the switch ran with the old state
  audio.mixer().SetListener(paused, volume());
}

float AudioListener::volume() { return AudioSystem::Get().mixer().listenerVolume(); }

void AudioListener::set_volume(float volume) { AudioSystem::Get().mixer().SetListener(pause(), volume); }

bool AudioListener::effectsOff() { return AudioSystem::Get().mixer().effectsOff(); }

void AudioListener::set_effectsOff(bool off) { AudioSystem::Get().mixer().SetEffectsOff(off); }

void AudioListener::SetGroupVolumes(float music, float effects) {
  AudioSystem::Get().CatchUp();  // the time so far ran at the old volumes
  AudioSystem::Get().mixer().SetGroupVolumes(music, effects);
}

}  // namespace fh
