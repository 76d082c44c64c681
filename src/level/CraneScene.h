#pragma once
// A trigger zone where the truck is held while a crane lifts its load in front of the crane
// camera. The scene plays once; 28 s after entry ResumeGameScene gives the truck back, whether
// or not the skip button (GameManager's crane skip) has cut the scene short before.
#include "platform/core/Core.h"
#include "truck/TruckNames.h"

namespace fh {

class Animator;
class DriveButtons;

class CraneScene : public Component {
  FH_COMPONENT(CraneScene)

 public:
  static constexpr const char* kResumeGameScene = "ResumeGameScene";  // delayed calls
  static constexpr const char* kFastFwdBtn = "FastFwdBtn";
  static constexpr const char* kZoneTag = "CraneScene";  // the zone it sits on
  static constexpr const char* kPlayerTag = truckparts::kPlayerTag;
  static constexpr float kFastFwdDelay = 2.5f;  // s
  static constexpr float kResumeDelay = 28.0f;  // s

  Ref<SceneObject> CraneObject;       // the crane (hidden by the crane skip)
  Ref<SceneObject> craneSceneCamera;  // shown while the scene plays
  Ref<Animator> craneAnimator;        // enabled while the scene plays
  Ref<Transform> triggerPoint;
  Ref<DriveButtons> UIButtons;        // the drive panel; DriveButtons::instance when unset

  CraneScene();
  void Inspect(Inspector& in) override;
  void OnTriggerEnter(Collider& other) override;

  // Gives the truck back: crane camera hidden, animator off, HUD and drive camera shown.
  void ResumeGameScene();
  // Bound to the scene's fast-forward timer; does nothing.
  void FastFwdBtn() {}

 private:
  DriveButtons* Buttons() const;
};

}  // namespace fh
