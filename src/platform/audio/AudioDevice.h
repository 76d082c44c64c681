#pragma once
// A sound output that pulls mixed samples from the Mixer on its own thread. The SDL back end
// (platform/audio/sdl) is the one implementation; without a device the AudioSystem runs the
// mixer on the engine's clock instead (the null back end).
#include <memory>
#include <string>

namespace fh {

class Mixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string driverName() const = 0;
  virtual int frequency() const = 0;  // output frames per second
};

// Opens the SDL sound device feeding `mixer`; with no usable device it falls back to SDL's
// silent dummy driver with one log line. Null only when even that fails (logged).
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(Mixer& mixer);

}  // namespace fh
