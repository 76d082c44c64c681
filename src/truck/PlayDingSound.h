#pragma once
// A ding on its object's audio source: on request, or on the frame after the class-wide
// PlayingDing flag is raised (the stunt course's rings and finish zones raise it).
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace fh {

class PlayDingSound : public Component {
  FH_COMPONENT(PlayDingSound)

 public:
  static constexpr const char* kPlayDingOnce = "PlayDingOnce";  // named operation

  static inline bool PlayingDing = false;  // raised by other code; consumed by the next frame

  Ref<AudioSource> AudSrc;  // its object's audio source

  PlayDingSound();
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;
  // The class-wide flag for the automation; the constructor calls it.
  static void RegisterStatics();

  void PlayDingOnce();
};

}  // namespace fh
