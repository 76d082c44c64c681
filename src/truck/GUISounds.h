#pragma once
// A button's click sound: its object's audio source takes the click clip and plays.
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace fh {

class GUISounds : public Component {
  FH_COMPONENT(GUISounds)

 public:
  static constexpr const char* kButtonClicked = "ButtonClicked";  // named operation

  AudioClipPtr ButtonClick;

  GUISounds();
  void Inspect(Inspector& in) override;

  void ButtonClicked();
};

}  // namespace fh
