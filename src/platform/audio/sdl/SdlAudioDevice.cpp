// The SDL sound device: a float stereo output whose callback pulls from the Mixer. With no
// sound card SDL_Init succeeds but opening fails; SDL's dummy driver then runs the same
// callbacks in real time, silently, so the game behaves the same with or without speakers.
#include <SDL.h>

#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

namespace fh {
namespace {

constexpr int kFramesPerCallback = 1024;  // about 23 ms at 44.1 kHz
constexpr int kChannels = 2;

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice(SDL_AudioDeviceID id, int frequency) : id_(id), frequency_(frequency) {
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "unknown";
  }
  ~SdlAudioDevice() override {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::string driverName() const override { return driver_; }
  int frequency() const override { return frequency_; }

 private:
  SDL_AudioDeviceID id_;
  int frequency_;
  std::string driver_;
};

void Callback(void* user, Uint8* stream, int bytes) {
  const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
  static_cast<Mixer*>(user)->Mix(reinterpret_cast<float*>(stream), frames);
}

// Null with *error set when the audio subsystem or the device cannot be opened.
std::unique_ptr<AudioDevice> TryOpen(Mixer& mixer, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = mixer.outputRate();
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = kFramesPerCallback;
  want.callback = Callback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if needed
  if (id == 0) {
    *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto device = std::make_unique<SdlAudioDevice>(id, have.freq);
  SDL_PauseAudioDevice(id, 0);
  return device;
}

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(Mixer& mixer) {
  std::string error;
  if (auto device = TryOpen(mixer, &error)) return device;
  Log::Info("no sound device (" + error + "): running silent on SDL's dummy audio driver");
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  auto device = TryOpen(mixer, &error);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // a later open tries the configured driver again
  if (!device) Log::Error("audio: even SDL's dummy driver failed (" + error + "): no sound");
  return device;
}

}  // namespace fh
