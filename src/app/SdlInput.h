#pragma once
// Translates SDL's events into the game's Input state: keys, mouse as a finger, touch fingers,
// the game controller (with SDL's controller database) and the tilt it stands in for.
#include <SDL.h>

namespace fh {

class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  // windowW/H: the window size in screen coordinates, for touch positions.
  void Handle(const SDL_Event& event, int windowW, int windowH);
  // Once a frame: tilt from the stick or the steering keys.
  void UpdateTilt();
  // Rumble for Device::Vibrate; false when no controller can rumble.
  bool Rumble(float seconds);

 private:
  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID id);
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID controllerId_ = -1;
};

}  // namespace fh
