#pragma once
// The state machine an Animator runs, built by content: parameters with defaults, states that
// each play a clip, and transitions chosen by parameter values. For example a gate:
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddInteger("TruckArrived", 0);
//   c->AddState("Idle", idleClip);
//   c->AddState("Open", openClip);
//   c->AddTransition("Idle", "Open").When("TruckArrived", ConditionMode::Equals, 1);
//
// Transitions switch at once (no blending). All conditions of a transition must hold; a
// transition from kAnyState is taken from every state but its own target. AddTransition's
// reference is for chaining right away (the next AddTransition may move it).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace fh {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Int;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// If / IfNot test a bool or trigger; the others compare a number with the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;  // may be null: the state holds the pose
  float speed = 1.0f;
};

struct AnimatorTransition {
  std::string from;  // a state name, or kAnyState
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of the source state's clip (1 = its end)

  AnimatorTransition& When(std::string parameter, ConditionMode mode, float threshold = 0);
  AnimatorTransition& AfterExitTime(float normalizedTime = 1.0f);
};

class AnimatorController {
 public:
  static constexpr const char* kAnyState = "Any State";

  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state

  AnimatorController& AddInteger(std::string name, int defaultValue = 0);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddFloat(std::string name, float defaultValue = 0);
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddState(std::string name, AnimationClipPtr clip, float speed = 1.0f);
  AnimatorTransition& AddTransition(std::string from, std::string to);

  const AnimatorState* FindState(std::string_view stateName) const;
  const AnimatorParameter* FindParameter(std::string_view parameterName) const;
  const AnimatorState* DefaultState() const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace fh
