#pragma once
// The upright-reset button: stands the truck on its wheels where it is, then locks itself for
// 2 s of real time (also while the game is paused or frozen).
#include "platform/core/Core.h"
#include "platform/ui/Button.h"

namespace fh {

class Restart : public Component {
  FH_COMPONENT(Restart)

 public:
  static constexpr const char* kResetCar = "ResetCar";
  static constexpr float kLockSeconds = 2.0f;  // real time

  static inline Restart* Instance = nullptr;

  Ref<Button> Playbtn;

  Restart();
  void OnCreate() override;
  // Attaches ResetCar to Playbtn's clicks.
  void OnStart() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;

  void ResetCar();

 private:
  Sequence Unlock();
};

}  // namespace fh
