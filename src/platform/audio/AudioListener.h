#pragma once
// The ears of the scene (on the main camera), and the global sound switches: pause stops every
// source's clock and silences it (sources with ignoreListenerPause excepted); volume scales the
// whole mix; the effects switch silences every source but the music. Sources keep reporting
// isPlaying while the listener is paused or the effects are off.
#include "platform/core/Component.h"

namespace fh {

class AudioListener : public Component {
  FH_COMPONENT(AudioListener)

 public:
  static bool pause();
  static void set_pause(bool paused);
  static float volume();
  static void set_volume(float volume);  // 0..1
  static bool effectsOff();
  static void set_effectsOff(bool off);  // every source not marked as music goes silent
  // The player's music and effects volumes, 0..1, over each source's own volume.
  static void SetGroupVolumes(float music, float effects);
};

}  // namespace fh
