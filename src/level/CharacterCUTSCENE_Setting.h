#pragma once
// The refinery worker. When the truck parks at a refinery the zone sets his animator's
// "CurrentState" to 1; from there his clips call the operations below in order: he walks to
// the truck (2), arrives (3), pushes the filling pipe into place (4), the pipe is connected (5)
// and the refill starts. The operations are bound by name so animation events reach them.
//
// The pipe belongs to the truck: `mainPipe` is its lifter and `childPipe` the lifter's hose
// "Pipe", which the worker detaches at the end of the push so it stays on the tanker's inlet.
#include <vector>

#include "platform/core/Core.h"

namespace fh {

class Animator;
class AudioSource;
class TruckInteractionPoints;

class CharacterCUTSCENE_Setting : public Component {
  FH_COMPONENT(CharacterCUTSCENE_Setting)

 public:
  // ---- named operations and delayed calls ----
  static constexpr const char* kCheckPlayer = "CheckPlayer";
  static constexpr const char* kWalkTowardsPoint = "WalkTowardsPoint";
  static constexpr const char* kPushTowardsPoint = "PushTowardsPoint";
  static constexpr const char* kActivatePipe = "ActivatePipe";
  static constexpr const char* kStartRefil = "StartRefil";
  static constexpr const char* kStopSoundStart = "StopSoundStart";
  static constexpr const char* kStopSoundEnd = "StopSoundEnd";
  static constexpr const char* kSettingsSound = "SettingsSound";
  static constexpr const char* kPushingSound = "PushingSound";
  static constexpr const char* kLifterSoundPlay = "LifterSoundPlay";
  static constexpr const char* kLifterSoundStop = "LifterSoundStop";

  // ---- the scene's rules ----
  static constexpr const char* kCurrentState = "CurrentState";
  static constexpr int kStateStart = 1, kStateWalking = 2, kStateArrived = 3, kStatePushing = 4, kStateConnected = 5;
  static constexpr float kCheckPlayerDelay = 3.0f;  // seconds after creation: the truck exists by then
  static constexpr float kWalkReach = 0.5f;         // metres from the point where the walk ends
  static constexpr float kPushReach = 0.2f;
  static constexpr float kFarFromTruck = 30.0f;     // metres; see StandByFarTruck
  static constexpr const char* kPipeName = "Pipe";  // the hose under the truck's lifter

  Ref<SceneObject> playerObj;  // the truck
  Ref<TruckInteractionPoints> T_IP;
  Ref<Animator> charAnim;
  Ref<SceneObject> mainPipe;                       // the truck's lifter
  Ref<SceneObject> childPipe;                      // the hose; hidden until ActivatePipe
  float charWalkSpeed = 1.0f;                     // metres per second; halved by the push until his next walk
  std::vector<Ref<Transform>> interactionPoints;  // 0 walk to, 1 push to, 2 wait at
  int IP_Index = 0;
  bool isSoundActive = false;  // the pushing sound has played in this refinery's scene

  CharacterCUTSCENE_Setting();
  void OnCreate() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

  void CheckPlayer();
  void WalkTowardsPoint();
  void PushTowardsPoint();
  void ActivatePipe();
  void StartRefil();
  void StopSoundStart();
  void StopSoundEnd() {}
  void SettingsSound(int status);
  void PushingSound();
  void LifterSoundPlay();
  void LifterSoundStop();

  // From "CurrentState" 1 until the refill starts; the skip button is offered meanwhile.
  bool sceneRunning() const;
  // The skip button took over: a StartRefil still to come starts nothing.
  void SkipScene() { refilStarted_ = true; }

 private:
  Transform* Point(int index) const;
  int CurrentState() const;
  void SetState(int state);
  Sequence MoveToPoint(float reach, int stateOnArrival);
  void ConnectPipe();
  void ReattachPipe();
  void StandByFarTruck();

  int seenState_ = 0;             // "CurrentState" at the last frame
  bool refilStarted_ = false;     // StartRefil ran for the current scene
  bool pushHalvedSpeed_ = false;  // charWalkSpeed is at half since the last push
  Ref<Transform> pipeParent_;     // where childPipe hangs under the lifter
  glm::vec3 pipeLocalPosition_{0.0f};
  glm::quat pipeLocalRotation_{1, 0, 0, 0};
};

}  // namespace fh
