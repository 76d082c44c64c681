/*
 * Plays a controller's states on one object. An engine system evaluates the live animators after
 * each frame; an evaluation takes at most one transition, moves the state's time on, fires the
 * clip events it passed and then writes the pose. Event handlers may switch states, swap the
 * controller or destroy the animator, so the code after a handler relies on a weak handle and on
 * epoch_, a counter raised whenever a state is entered or reset. Parameters of all types share one
 * list and are kept as floats.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/core/OperationCheck.h"
#include "platform/core/Time.h"

namespace fh {
namespace {

constexpr float kMinClipLength = 1e-4f;  // seconds; keeps looping clips of length 0 finite
constexpr int kMaxWrapsPerStep = 4;       // a long frame on a short loop fires its events at most this often

// Runs every live animator once a frame, after OnFrame.
class AnimatorSystem final : public EngineSystem {
 public:
  static AnimatorSystem& Get() {
    // The static initialiser runs once, so the system is registered with the engine a single time,
    // when the first animator is made.
    static AnimatorSystem* system = [] {
      auto* s = new AnimatorSystem();  // lives for the whole run, like the engine
      Engine::Get().AddSystem(s);
      return s;
    }();
    return *system;
  }

  // The list holds plain pointers; the constructor adds and the destructor removes, so no entry
  // outlives its animator.
  void Add(Animator* a) { animators_.push_back(a); }
  void Remove(Animator* a) { std::erase(animators_, a); }

  void AfterFrame() override {
    // Events may add or destroy animators: run over a snapshot of weak handles.
    std::vector<Ref<Animator>> snapshot(animators_.begin(), animators_.end());
    for (auto& ref : snapshot) {
      Animator* a = ref.get();
      // The handle is empty when an earlier animator's event destroyed this one. An animator added
      // during the pass is not in the snapshot and waits for the next frame.
      if (!a || !a->isActiveAndEnabled() || a->sceneObject()->destroyPending()) continue;
      const float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::realFrameTime : Time::frameTime;
      a->Evaluate(dt * a->speed);
    }
  }

 private:
  std::vector<Animator*> animators_;
};

std::string ObjectName(const Component* c) { return c->sceneObject() ? c->sceneObject()->name : std::string("?"); }

// The parameters as a record, so the automation reads and writes them as "parameters.<name>".
struct ParameterView {
  Animator* animator;
  const std::vector<AnimatorParameter>* declared;
  void Inspect(Inspector& in) {
    if (!declared) return;
    for (const auto& p : *declared) {
      const std::string& n = p.name;
      // The closures copy the pointer and the name and do not capture the view, which is a local
      // of Animator::Inspect.
      Animator* a = animator;
      switch (p.type) {
        case AnimatorParameterType::Int:
          in.Property(n, [a, n] { return a->GetInteger(n); }, [a, n](int v) { a->SetInteger(n, v); });
          break;
        case AnimatorParameterType::Float:
          in.Property(n, [a, n] { return a->GetFloat(n); }, [a, n](float v) { a->SetFloat(n, v); });
          break;
        case AnimatorParameterType::Bool:
          in.Property(n, [a, n] { return a->GetBool(n); }, [a, n](bool v) { a->SetBool(n, v); });
          break;
        case AnimatorParameterType::Trigger:
          // A trigger reads as a bool while it is pending; writing true sets it and false clears
          // it.
          in.Property(n, [a, n] { return a->GetBool(n); },
                      [a, n](bool v) { v ? a->SetTrigger(n) : a->ResetTrigger(n); });
          break;
      }
    }
  }
};

}  // namespace

Animator::Animator() {
  AnimatorSystem::Get().Add(this);
  Bind(kSetBool, Operation([this](const OperationArgs& a) {
         // A value that is not a boolean counts as true when it differs from 0. Calls with too few
         // arguments or a name that is not a string are ignored.
         if (a.size() >= 2 && a[0].is_string()) SetBool(a[0].get<std::string>(), a[1].is_boolean() ? a[1].get<bool>() : a[1] != 0);
       }));
  Bind(kSetInteger, Operation([this](const OperationArgs& a) {
         if (a.size() >= 2 && a[0].is_string() && a[1].is_number()) SetInteger(a[0].get<std::string>(), a[1].get<int>());
       }));
  Bind(kSetFloat, Operation([this](const OperationArgs& a) {
         if (a.size() >= 2 && a[0].is_string() && a[1].is_number()) SetFloat(a[0].get<std::string>(), a[1].get<float>());
       }));
  Bind(kSetTrigger, Operation([this](const OperationArgs& a) {
         if (!a.empty() && a[0].is_string()) SetTrigger(a[0].get<std::string>());
       }));
  Bind(kPlay, Operation([this](const OperationArgs& a) {
         if (!a.empty() && a[0].is_string()) Play(a[0].get<std::string>());
       }));
}

Animator::~Animator() { AnimatorSystem::Get().Remove(this); }

void Animator::set_controller(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  // Runs even for a null controller, so the parameters and state of the old one do not linger.
  ResetToDefaults();
  if (!controller_) return;
  for (const AnimatorState& state : controller_->states) {
    // The events of the clips are announced up front, so a function name can be checked before its
    // key frame is reached.
    if (!state.clip) continue;
    for (const AnimationEvent& e : state.clip->events)
      OperationCheck::Expect(sceneObject(), e.functionName, "animation clip '" + state.clip->name + "'");
  }
}

void Animator::OnDisable() {
  // Without the keep flag, a re-enabled animator starts again in the default state with default
  // parameters, and pending triggers are lost.
  if (!keepAnimatorStateOnDisable) ResetToDefaults();
}

// ---- parameters --------------------------------------------------------------------------

Animator::Parameter* Animator::Find(std::string_view name) {
  for (auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (const auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

Animator::Parameter& Animator::Slot(std::string_view name, AnimatorParameterType type) {
  // An existing parameter keeps its declared type whichever setter is used, so SetFloat on an Int
  // stores the fraction.
  if (Parameter* p = Find(name)) return *p;
  const std::string key(name);
  // The name is remembered apart from the parameters, because ResetToDefaults drops the added slot
  // and the next set would warn again.
  if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
    warned_.push_back(key);
    Log::Warning("Animator on '" + ObjectName(this) + "' has no parameter '" + key + "'");
  }
  // The added slot takes the value even though the controller does not declare it. The returned
  // reference is good until the list next grows or is cleared.
  parameters_.push_back({key, type, 0.0f});
  return parameters_.back();
}

void Animator::SetBool(std::string_view name, bool value) { Slot(name, AnimatorParameterType::Bool).value = value; }
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->value != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
  // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
  Slot(name, AnimatorParameterType::Int).value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Find(name);
  // Rounded and not cut off, so a stored 2.6 reads as 3.
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}
void Animator::SetFloat(std::string_view name, float value) { Slot(name, AnimatorParameterType::Float).value = value; }
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name);
  return p ? p->value : 0.0f;
}
void Animator::SetTrigger(std::string_view name) { Slot(name, AnimatorParameterType::Trigger).value = 1; }
void Animator::ResetTrigger(std::string_view name) {
  // Unlike the setters this adds no slot, since an unknown trigger already reads as unset.
  if (Parameter* p = Find(name)) p->value = 0;
}
bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

void Animator::ResetToDefaults() {
  parameters_.clear();
  if (controller_)
    for (const auto& d : controller_->parameters) {
      // Triggers have no default and start unset at 0.
      float v = 0;
      if (d.type == AnimatorParameterType::Int) v = static_cast<float>(d.defaultInt);
      if (d.type == AnimatorParameterType::Float) v = d.defaultFloat;
      if (d.type == AnimatorParameterType::Bool) v = d.defaultBool ? 1.0f : 0.0f;
      parameters_.push_back({d.name, d.type, v});
    }
  stateName_.clear();  // the next evaluation enters the default state
  stateTime_ = 0;
  freshState_ = true;
  // Tells a FireEvents loop further up the stack that its state is gone.
  ++epoch_;
}

// ---- states ------------------------------------------------------------------------------

const AnimatorState* Animator::CurrentState() const {
  // Looked up by name on each call, so no pointer into a replaced controller is kept. Null before
  // the first evaluation.
  return controller_ && !stateName_.empty() ? controller_->FindState(stateName_) : nullptr;
}

void Animator::EnterState(const AnimatorState* state, float time) {
  stateName_ = state ? state->name : std::string();
  stateTime_ = time;
  // Marks the start time as not yet played, so an event at exactly that time fires in the first
  // step. Entering the same state again also raises the epoch and ends a running event loop.
  freshState_ = true;
  ++epoch_;
}

void Animator::Play(std::string_view stateName, float normalized) {
  const AnimatorState* s = controller_ ? controller_->FindState(stateName) : nullptr;
  // An unknown name leaves the current state running.
  if (!s) {
    Log::Error("Animator on '" + ObjectName(this) + "' has no state '" + std::string(stateName) + "'");
    return;
  }
  const float length = s->clip ? s->clip->length : 0.0f;
  // 0.25 on a clip of 2 seconds starts at 0.5 seconds; a state without a clip starts at 0.
  EnterState(s, std::clamp(normalized, 0.0f, 1.0f) * length);
}

float Animator::normalizedTime() const {
  const AnimatorState* s = CurrentState();
  if (!s || !s->clip) return 0;
  // A clip that does not loop goes on past 1 after its end: 3 seconds into a clip of 2 gives 1.5.
  // Advance wraps a looping one.
  return stateTime_ / std::max(s->clip->length, kMinClipLength);
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const Parameter* p = Find(c.parameter);
    // A missing parameter counts as 0, so IfNot holds for it and If does not.
    const float v = p ? p->value : 0.0f;
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If: holds = v != 0; break;
      case ConditionMode::IfNot: holds = v == 0; break;
      case ConditionMode::Greater: holds = v > c.threshold; break;
      case ConditionMode::Less: holds = v < c.threshold; break;
      case ConditionMode::Equals: holds = v == c.threshold; break;
      case ConditionMode::NotEqual: holds = v != c.threshold; break;
    }
    if (!holds) return false;
  }
  // All conditions have to hold; an empty list does too.
  return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions)
    if (Parameter* p = Find(c.parameter); p && p->type == AnimatorParameterType::Trigger) p->value = 0;
}

bool Animator::TakeTransition() {
  // Transitions from any state are looked at first, then those of the current state.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& t : controller_->transitions) {
      const bool fromAny = t.from == AnimatorController::kAnyState;
      if (fromAny != (pass == 0)) continue;
      // An any-state transition into the current state is passed over; otherwise a bool condition
      // that stays true would restart the state each frame.
      if (fromAny ? t.to == stateName_ : t.from != stateName_) continue;
      // Without conditions a transition waits for the end of the clip, or it would fire at once.
      const bool needsExit = t.hasExitTime || t.conditions.empty();
      // An exit time of 0.75 on a clip of 2 seconds waits until 1.5 seconds.
      if (needsExit && normalizedTime() < (t.hasExitTime ? t.exitTime : 1.0f)) continue;
      if (!ConditionsHold(t)) continue;
      const AnimatorState* target = controller_->FindState(t.to);
      if (!target) {
        Log::Error("Animator on '" + ObjectName(this) + "': transition to missing state '" + t.to + "'");
        continue;
      }
      // Comes after the target is known to exist, so a transition to a missing state does not use
      // up its triggers.
      ConsumeTriggers(t);
      EnterState(target, 0);
      return true;
    }
  return false;
}

// ---- time and events ---------------------------------------------------------------------

bool Animator::FireEvents(float from, float to, bool fromInclusive) {
  const AnimatorState* s = CurrentState();
  if (!s || !s->clip) return true;
  std::vector<const AnimationEvent*> due;
  // The start is left out and the end included, so steps 0 to 0.5 and 0.5 to 1 fire an event at
  // 0.5 once. The inclusive start is for a state just entered or a loop just wrapped.
  for (const auto& e : s->clip->events)
    if ((e.time > from || (fromInclusive && e.time >= from)) && e.time <= to) due.push_back(&e);
  // The clip's events may be in any order; those with equal times keep their order in the clip.
  std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->time < b->time; });

  Ref<Animator> self(this);
  // The due list points into this clip's events, so the clip has to live until the loop ends.
  const AnimationClipPtr keep = s->clip;  // an event may swap the controller away
  const uint64_t epoch = epoch_;
  for (const AnimationEvent* e : due) {
    SceneObject* go = sceneObject();
    int received = 0;
    if (e->args.empty()) {
      received = go->CallOperation(e->functionName);
    } else {
      // Collected as weak handles first, because a handler may add or remove components while the
      // others are still to be called.
      std::vector<Ref<Component>> targets;
      for (const auto& c : go->components())
        if (auto* b = WithMoments(c.get())) targets.emplace_back(b);
      for (auto& b : targets)
        if (b && b->CallOperation(e->functionName, e->args)) ++received;
    }
    if (received == 0)
      Log::Error("AnimationEvent '" + e->functionName + "' on '" + go->name + "' has no receiver");
    // Stop when the event disabled or destroyed the animator or moved it to another state.
    if (!self || !isActiveAndEnabled() || go->destroyPending() || epoch_ != epoch) return false;
  }
  return true;
}

bool Animator::Advance(float seconds) {
  const AnimatorState* s = CurrentState();
  if (!s || !s->clip) {
    // Without a clip there are no events to pass, so the time simply runs.
    stateTime_ += seconds;
    freshState_ = false;
    return true;
  }
  const AnimationClip& clip = *s->clip;
  const float length = std::max(clip.length, kMinClipLength);
  const float from = stateTime_;
  const bool inclusive = freshState_;
  freshState_ = false;
  float to = from + seconds * s->speed;
  if (!clip.loop) {
    // Stored before the events fire, so that a handler calling Play has the last word on the time.
    stateTime_ = to;
    // A clip already at its end has no events left, unless the state was just entered there and
    // its last event is still due.
    if (from >= length && !inclusive) return true;
    return FireEvents(from, std::min(to, length), inclusive);
  }
  float start = from;
  bool startInclusive = inclusive;
  // On a loop of 1 second, a step from 0.9 to 2.2 fires the events after 0.9 up to 1, then the
  // whole loop from 0 to 1, then 0 to 0.2.
  for (int wraps = 0; to > length && wraps < kMaxWrapsPerStep; ++wraps) {
    if (!FireEvents(start, length, startInclusive)) return false;
    to -= length;
    start = 0;
    startInclusive = true;
  }
  // Whole loops beyond the wrap limit are dropped here without firing their events.
  to = std::fmod(to, length);
  stateTime_ = to;
  return FireEvents(start, to, startInclusive);
}

void Animator::Sample() {
  const AnimatorState* s = CurrentState();
  if (!s || !s->clip) return;
  const AnimationClip& clip = *s->clip;
  // A clip that does not loop holds its last pose, although stateTime_ keeps growing.
  const float t = clip.loop ? stateTime_ : std::min(stateTime_, clip.length);
  for (const auto& track : clip.tracks) {
    Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
    if (!target) {
      const std::string key = clip.name + ":" + track.path;
      // Sampling runs each frame, so a missing child is reported once per clip and path and its
      // track is passed over.
      if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
        warned_.push_back(key);
        Log::Error("Animator on '" + ObjectName(this) + "': clip '" + clip.name + "' animates missing child '" +
                        track.path + "'");
      }
      continue;
    }
    track.Apply(*target, t);
  }
}

void Animator::Evaluate(float seconds) {
  if (!controller_) return;
  // The name is empty after a reset, so this is where the default state begins.
  if (stateName_.empty()) EnterState(controller_->DefaultState(), 0);
  // Taken before time moves, so the new state's first step and pose belong to this same frame.
  TakeTransition();
  Ref<Animator> self(this);
  // Negative time is cut to 0, so a negative speed halts the animation and does not run it
  // backwards.
  const bool running = Advance(std::max(0.0f, seconds));
  // When an event changed the state, the old step writes no pose; the new state is posed at the
  // next evaluation.
  if (!self || !running || !isActiveAndEnabled()) return;
  Sample();
}

void Animator::Inspect(Inspector& in) {
  in.Field("speed", speed);
  in.Field("updateMode", updateMode);
  in.Field("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
  in.ReadOnly("currentState", stateName_);
  in.ReadOnly("stateTime", stateTime_);
  // Without a controller the record gets no declared list and stays empty. Slots added by setters
  // are not shown, as the view goes by the declarations.
  ParameterView view{this, controller_ ? &controller_->parameters : nullptr};
  in.Field("parameters", view);
}

}  // namespace fh
