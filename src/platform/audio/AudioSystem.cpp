/*
 * Owns the mixer and settles what moves its voices: the device while one is open, otherwise
 * CatchUp with the unscaled engine time that has passed. clock_ marks the time already accounted
 * for, and opening or closing a device brings it up to now.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Inspector.h"
#include "platform/core/Time.h"

namespace fh {

AudioSystem& AudioSystem::Get() {
  // Never destroyed: sources may still be torn down by the engine after main returns.
  static AudioSystem* system = new AudioSystem();
  return *system;
}

AudioSystem::AudioSystem() {
  Engine::Get().AddSystem(this);
  clock_ = Time::unscaledTime;
  Inspection::RegisterStatic("AudioListener", [](Inspector& in) {
    in.Property("pause", [] { return AudioListener::pause(); }, [](bool v) { AudioListener::set_pause(v); });
    in.Property("volume", [] { return AudioListener::volume(); }, [](float v) { AudioListener::set_volume(v); });
  });
  Inspection::RegisterStatic("AudioSystem", [this](Inspector& in) {
    in.ReadOnly("deviceOpen", deviceOpen());
    in.ReadOnly("driver", device_ ? device_->driverName() : std::string("null"));
    in.ReadOnly("voices", mixer_.VoiceCount());
  });
}

bool AudioSystem::OpenDevice() {
  if (device_) return true;
  // Must run before device_ is set; afterwards CatchUp no longer advances voices and the headless
  // time so far would be lost.
  CatchUp();
  device_ = OpenSdlAudioDevice(mixer_);
  return device_ != nullptr;
}

void AudioSystem::CloseDevice() {
  device_.reset();
  clock_ = Time::unscaledTime;
}

void AudioSystem::CatchUp() {
  const double now = Time::unscaledTime;
  // With clock_ at 2.0 and now at 2.5 the voices move 0.5 s; a second call in the same frame moves
  // nothing.
  if (!device_ && now > clock_) mixer_.Advance(now - clock_);
  clock_ = now;
}

void AudioSystem::OnEngineReset() {
  mixer_.StopAll();
  mixer_.SetListener(false, 1.0f);
  mixer_.SetEffectsOff(false);
  mixer_.SetGroupVolumes(1.0f, 1.0f);
  clock_ = Time::unscaledTime;
}

}  // namespace fh
