#pragma once
// Small handlers that animation clips and panels call: the stunt-course respawn ring that drains
// (`fade_out`), the opponent reveal (`alloponents`) and the key-frame events of the worker's and
// the lifter's clips (`AnimationFuntions`).
#include <vector>

#include "level/CharacterCUTSCENE_Setting.h"
#include "platform/core/Core.h"

namespace fh {

class CanvasController;
class Animator;
class Image;

class fade_out : public Component {
  FH_COMPONENT(fade_out)

 public:
  static constexpr float kStep = 0.003f;  // per frame: the ring empties in 334 frames

  Ref<Image> img;
  float fill_amount = 1;
  Ref<CanvasController> MainCanvas;

  void OnEnable() override;
  void Inspect(Inspector& in) override;

 private:
  Sequence _Update();
};

class alloponents : public Component {
  FH_COMPONENT(alloponents)

 public:
  static constexpr const char* kRandomSelectOpponent = "randomselectopponent";
  static constexpr const char* kVandS = "vandson";
  static constexpr const char* kVS = "vson";
  static constexpr float kShuffleSeconds = 5.0f, kJoinSeconds = 1.0f;

  Ref<SceneObject> v, s, vs;
  Ref<Animator> dots;  // the dots' animation
  std::vector<Ref<SceneObject>> alloponentsarray;

  alloponents();
  void OnStart() override;
  void Inspect(Inspector& in) override;
};

class AnimationFuntions : public Component {
  FH_COMPONENT(AnimationFuntions)

 public:
  // The worker's clip events, which this component also hears.
  static constexpr const char* kStartRefil = CharacterCUTSCENE_Setting::kStartRefil;
  static constexpr const char* kStopSoundStart = CharacterCUTSCENE_Setting::kStopSoundStart;
  static constexpr const char* kStopSoundEnd = CharacterCUTSCENE_Setting::kStopSoundEnd;
  static constexpr const char* kSettingsSound = CharacterCUTSCENE_Setting::kSettingsSound;
  static constexpr const char* kPushingSound = CharacterCUTSCENE_Setting::kPushingSound;
  static constexpr const char* kLifterSoundPlay = CharacterCUTSCENE_Setting::kLifterSoundPlay;
  static constexpr const char* kLifterSoundStop = CharacterCUTSCENE_Setting::kLifterSoundStop;

  bool isSoundActive = false;  // the pushing sound has been started

  AnimationFuntions();
  void StartRefil();
  void StopSoundStart();
  void StopSoundEnd() {}
  void SettingsSound(int status);
  void PushingSound();
  void LifterSoundPlay();
  void LifterSoundStop();
  void Inspect(Inspector& in) override;
};

}  // namespace fh
