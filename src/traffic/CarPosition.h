#pragma once
// The HUD's race position figure: MyNum brought into 1..5 and written into PosTxt every frame.
// The race standings set MyNum to the player's place after each count.
#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace fh {

class CarPosition : public Component {
  FH_COMPONENT(CarPosition)

 public:
  static constexpr int kFirst = 1, kLast = 5;

  int MyNum = 0;
  Ref<Text> PosTxt;  // the drive panel's PosTxt

  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
