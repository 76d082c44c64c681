/*
 * Builds a controller's tables by appending to its vectors, and finds entries again by name. The
 * Add methods return the controller so calls can be chained, except AddTransition, which returns
 * the new transition so that When and AfterExitTime can fill it in place. Names are not checked on
 * adding. Lookups return pointers into the vectors, which a later Add to the same vector may leave
 * dangling.
 */
#include "platform/anim/AnimatorController.h"

namespace fh {

AnimatorTransition& AnimatorTransition::When(std::string parameter, ConditionMode mode, float threshold) {
  conditions.push_back({std::move(parameter), mode, threshold});
  return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

AnimatorController& AnimatorController::AddInteger(std::string paramName, int defaultValue) {
  AnimatorParameter p{std::move(paramName), AnimatorParameterType::Int};
  // Only the default that matches the type is filled in; the other two keep their zero values.
  p.defaultInt = defaultValue;
  parameters.push_back(std::move(p));
  return *this;
}

AnimatorController& AnimatorController::AddBool(std::string paramName, bool defaultValue) {
  AnimatorParameter p{std::move(paramName), AnimatorParameterType::Bool};
  p.defaultBool = defaultValue;
  parameters.push_back(std::move(p));
  return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string paramName, float defaultValue) {
  AnimatorParameter p{std::move(paramName), AnimatorParameterType::Float};
  p.defaultFloat = defaultValue;
  parameters.push_back(std::move(p));
  return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string paramName) {
  AnimatorParameter p{std::move(paramName), AnimatorParameterType::Trigger};
  parameters.push_back(std::move(p));
  return *this;
}

AnimatorController& AnimatorController::AddState(std::string stateName, AnimationClipPtr clip, float speed) {
  states.push_back(AnimatorState{std::move(stateName), std::move(clip), speed});
  return *this;
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions.push_back(std::move(t));
  return transitions.back();
}

// Linear scan in insertion order, so of two states with the same name only the first is ever
// found.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
  for (const auto& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
  for (const auto& p : parameters)
    if (p.name == parameterName) return &p;
  return nullptr;
}

// A defaultState that names no existing state falls back to the first one added, just as an empty
// name does. Null comes back only when there are no states.
const AnimatorState* AnimatorController::DefaultState() const {
  if (!defaultState.empty())
    if (const AnimatorState* s = FindState(defaultState)) return s;
  return states.empty() ? nullptr : &states.front();
}

}  // namespace fh
