#pragma once
// The engine side of sound: owns the Mixer every AudioSource plays through and the back end
// that drives it. By default (headless) the null back end runs: voices advance with the
// engine's unscaled time, so a clip is "playing" for exactly its length of simulated time and
// the listener pause stops that clock. OpenDevice() hands the clock to the sound device.
//
// Start-up: the desktop app calls AudioSystem::Get().OpenDevice() once and CloseDevice() before
// exit; headless runs call nothing (Get() on first use registers the system with the engine).
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"

namespace fh {

class AudioSystem final : public EngineSystem {
 public:
  static AudioSystem& Get();

  Mixer& mixer() { return mixer_; }

  // True when a device (a real one or the silent dummy) now plays the mixer.
  bool OpenDevice();
  void CloseDevice();
  bool deviceOpen() const { return device_ != nullptr; }
  const AudioDevice* device() const { return device_.get(); }

  // Null back end: brings the voices up to the engine's unscaled time. Everything that starts,
  // stops or reads a voice calls this first; with a device open it does nothing.
  void CatchUp();

  void EndOfFrame() override { CatchUp(); }
  void OnEngineReset() override;

 private:
  AudioSystem();
  Mixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  double clock_ = 0;  // unscaled engine time the voices have reached
};

}  // namespace fh
