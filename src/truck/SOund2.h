#pragma once
// Plays or stops its object's audio source on request from scene controls.
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace fh {

class SOund2 : public Component {
  FH_COMPONENT(SOund2)

 public:
  static constexpr const char* kSoundOn = "soundon";  // named operations
  static constexpr const char* kSoundOff = "soundoff";

  Ref<AudioSource> source;  // its object's audio source

  SOund2();
  void OnCreate() override;
  void Inspect(Inspector& in) override;

  void soundon();
  void soundoff();

 private:
  bool HasSource() const;
};

}  // namespace fh
