#pragma once
// Plays an AnimatorController on its object: holds the parameters (bool, int, float, trigger)
// the game reads and writes by name, picks states by the controller's transitions, samples the
// state's clip onto the object and its children, and fires the clip's events.
//
// Animators are evaluated once a frame after OnFrame (the engine's AfterFrame moment), with the
// frame's game time (scaled: time scale 0 freezes them) times `speed`, or with unscaled time
// when updateMode is UnscaledTime (panels shown while the game is frozen). Disabling the
// component (or its object) stops it; unless keepAnimatorStateOnDisable is set it then goes
// back to the default state with the parameters at their defaults, and starts over when enabled.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace fh {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
  FH_COMPONENT(Animator)

 public:
  static constexpr const char* kSetBool = "SetBool";
  static constexpr const char* kSetInteger = "SetInteger";
  static constexpr const char* kSetFloat = "SetFloat";
  static constexpr const char* kSetTrigger = "SetTrigger";
  static constexpr const char* kPlay = "Play";

  Animator();
  ~Animator() override;

  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepAnimatorStateOnDisable = false;

  const AnimatorControllerPtr& controller() const { return controller_; }
  // Sets the controller and starts it over: default state, default parameters.
  void set_controller(AnimatorControllerPtr controller);

  // Parameters by name. A name the controller does not declare logs once and is kept anyway.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);    // set until a transition uses it
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // Jumps to a state (normalized time 0..1 of its clip); an unknown state logs and is ignored.
  void Play(std::string_view stateName, float normalizedTime = 0);
  const std::string& currentStateName() const { return stateName_; }
  bool IsInState(std::string_view stateName) const { return stateName_ == stateName; }
  float stateTime() const { return stateTime_; }  // seconds into the current state's clip
  float normalizedTime() const;

  // One evaluation step of `seconds` of animation time (the AnimatorSystem calls this).
  void Evaluate(float seconds);

  void OnDisable() override;
  void Inspect(Inspector& in) override;

 private:
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    float value;  // bools and triggers as 0 / 1, ints exactly
  };

  Parameter* Find(std::string_view name);
  const Parameter* Find(std::string_view name) const;
  Parameter& Slot(std::string_view name, AnimatorParameterType type);
  void ResetToDefaults();
  void EnterState(const AnimatorState* state, float time);
  const AnimatorState* CurrentState() const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  bool TakeTransition();
  // Fires the events of the current clip in [from, to] (from exclusive unless fromInclusive);
  // false when an event disabled or destroyed this animator.
  bool FireEvents(float from, float to, bool fromInclusive);
  bool Advance(float seconds);
  void Sample();

  AnimatorControllerPtr controller_;
  std::vector<Parameter> parameters_;
  std::vector<std::string> warned_;
  std::string stateName_;
  float stateTime_ = 0;
  bool freshState_ = true;  // events at the state's start time have not fired yet
  uint64_t epoch_ = 0;      // bumped on every state entry: events see a Play() made by an event
};

}  // namespace fh
