#pragma once
// Small handlers that animation clips and panels call: the stunt-course respawn ring that drains
// (`fade_out`), the opponent reveal (`alloponents`) and the key-frame events of the worker's and
// the lifter's clips (`AnimationFuntions`).
#include <vector>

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
  static constexpr const char* kStartRefil = "StartRefil";
  static constexpr const char* kStopSoundStart = "StopSoundStart";
  static constexpr const char* kStopSoundEnd = "StopSoundEnd";
  static constexpr const char* kSettingsSound = "SettingsSound";
  static constexpr const char* kPushingSound = "PushingSound";
  static constexpr const char* kLifterSoundPlay = "LifterSoundPlay";
  static constexpr const char* kLifterSoundStop = "LifterSoundStop";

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
