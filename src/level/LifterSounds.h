#pragma once
// The truck's refinery lifter: its raising clip calls LifterSoundPlay and LifterSoundStop,
// which run the sound manager's machine sound.
#include "platform/core/Core.h"

namespace fh {

class LifterSounds : public Component {
  FH_COMPONENT(LifterSounds)

 public:
  static constexpr const char* kLifterSoundPlay = "LifterSoundPlay";  // named operations
  static constexpr const char* kLifterSoundStop = "LifterSoundStop";

  LifterSounds();

  void LifterSoundPlay();
  void LifterSoundStop();
};

}  // namespace fh
