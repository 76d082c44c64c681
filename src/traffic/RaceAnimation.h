#pragma once
// The race intro on its panel: "3 2 1 GO!" over the intro camera at half speed. Its animation
// calls AnimationEnd when it is over: the game runs at full speed, the player's view and HUD
// come on and the computer trucks are released.
#include "platform/core/Core.h"

namespace fh {

class RaceAnimation : public Component {
  FH_COMPONENT(RaceAnimation)

 public:
  static constexpr const char* kAnimationEnd = "AnimationEnd";
  static constexpr const char* kTakeIntroCamera = "TakeIntroCamera";
  static constexpr float kIntroCameraDelay = 1.0f;
  static constexpr int kIntroCameraChild = 1;  // of the environment object

  Ref<SceneObject> RaceAnimationObject;  // the intro panel
  Ref<SceneObject> AnimationCam;         // the intro camera

  RaceAnimation();
  void OnStart() override;
  void Inspect(Inspector& in) override;

  void AnimationEnd();

 private:
  void TakeIntroCamera();
};

}  // namespace fh
