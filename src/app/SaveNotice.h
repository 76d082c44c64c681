#pragma once
// Tells the player when progress cannot be saved, and keeps retrying the store: a box at the
// top of the screen for a few seconds, once per run of failed writes, over every scene. It
// never takes a touch, so play goes on under it.
#include <string>

#include "platform/core/Component.h"

namespace fh {

class SaveNotice : public Component {
  FH_COMPONENT(SaveNotice)

 public:
  static constexpr double kShownSeconds = 6.0;  // real time
  // Makes the notice's object, kept across scene loads.
  static void Install();

  void Inspect(Inspector& in) override;
  void OnFrame() override;
  void OnDrawGui() override;

  std::string text;       // what is shown; empty when nothing is
  double shownUntil = 0;  // real time
};

}  // namespace fh
