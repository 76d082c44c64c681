#pragma once
// The fortune wheel's settings (one per menu scene): the prize of each segment, the tick of a
// pin, the spin's extra full turns, length and ease, the rim light's two faces, and the main
// menu and wheel panels it switches between. Also the wheel's close control and the coin
// counter's number format.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "menu/SpinCurve.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"
#include "platform/ui/Canvas.h"

namespace fh {
class Texture2D;
}

namespace fh::Brightvane {

class FortuneWheelConfig : public Component {
  FH_COMPONENT(FortuneWheelConfig)

 public:
  static constexpr const char* kNoThanksbtn = "NoThanksbtn";
  static constexpr const char* kTryAgain = "Try Again";

  // Found in the scene on first use (also while its panel is inactive) and kept.
  static FortuneWheelConfig* Instance();

  std::vector<std::string> prizes;  // per segment: a whole number in decimal, or "Try Again"
  AudioClipPtr tingSound;
  int speedMultiplier = 5;  // full turns added to every spin
  int duration = 6;         // seconds of one spin
  std::array<std::shared_ptr<Texture2D>, 2> illuminatiDots;  // a rim light off (0) and on (1)
  SpinCurve animationCurve;
  Ref<Canvas> MENU;
  Ref<SceneObject> WHEEL;

  FortuneWheelConfig();
  void Inspect(Inspector& in) override;

  void NoThanksbtn();
  // "{0:n0}": a whole number with group separators, e.g. 3,000.
  static std::string GetValueFormated(int val);

 private:
  static inline Ref<FortuneWheelConfig> _instance;  // weak: null once the scene is gone
};

}  // namespace fh::Brightvane
