/*
 * Runs the game frame by frame and owns the scene objects, their lifecycle, delayed calls and
 * sequences. Frame advances the clocks, then passes control through starts, fixed steps, frame
 * moments, delayed calls, sequences, late moments and rendering, and destroys what is due at the
 * end. While a BuildScope is open, waking is held back so that components wake once the whole tree
 * exists. Destruction has two stages: DestroyNow runs the callbacks and marks the subtree, and
 * Compact later frees the memory. Several lists hold raw pointers, so entries must leave them
 * before their object is freed.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/OperationCheck.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace fh {
namespace {

constexpr double kTimeEpsilon = 1e-6;  // absorbs float drift in summed frame times

// Indexed by MomentList in ForEachLiveComponent, so the entries must keep the order of that enum.
constexpr Component::IdleMoment kListMoment[] = {Component::kIdlePhysicsStep, Component::kIdleFrame,
                                                 Component::kIdleLateFrame};

template <class Fn>
void ForEachWithMomentsOf(SceneObject* go, Fn&& fn) {
  // By index: a moment may add components to the same object.
  for (size_t i = 0; i < go->components().size(); ++i)
    if (auto* b = WithMoments(go->components()[i].get())) fn(b);
}

}  // namespace

Engine::Engine() {
  Inspection::RegisterStatic("Time", [](Inspector& in) {
    in.Field("timeScale", Time::timeScale);
    in.Field("physicsStep", Time::physicsStep);
    in.Field("maxFrameTime", Time::maxFrameTime);
    in.ReadOnly("time", Time::time);
    in.ReadOnly("frameTime", Time::frameTime);
    in.ReadOnly("unscaledTime", Time::unscaledTime);
    in.ReadOnly("realFrameTime", Time::realFrameTime);
    in.ReadOnly("realTimeSinceStart", Time::realTimeSinceStart);
    in.ReadOnly("frameCount", Time::frameCount);
  });
}

Engine& Engine::Get() {
  static Engine engine;
  return engine;
}

Engine::BuildScope::BuildScope() { ++Engine::Get().buildDepth_; }
Engine::BuildScope::~BuildScope() {
  Engine& e = Engine::Get();
  // Scopes nest, and only the outermost one flushes: with two open, closing the inner leaves a
  // depth of 1 and returns here.
  if (--e.buildDepth_ > 0) return;
  e.FlushBuild();
  OperationCheck::Run();
}

void Engine::AddSystem(EngineSystem* system) {
  // Systems are held by plain pointer and called in the order they were added; a repeated add is
  // ignored, so none runs twice in a phase.
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}
void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---- objects and lifecycle -------------------------------------------------------------

SceneObject* Engine::NewObject(std::string name) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
  SceneObject* go = owned.get();
  go->sceneIndex_ = activeSceneIndex_;
  auto transform = std::make_unique<Transform>();
  go->transform_ = transform.get();
  transform->sceneObject_ = go;
  go->components_.push_back(std::move(transform));
  owned_.push_back(std::move(owned));
  objectList_.push_back(go);
  ++structureVersion_;
  if (buildDepth_ > 0) pendingAwake_.push_back(go);
  return go;
}

// Returns a copy, so callers can destroy roots while walking the result.
std::vector<SceneObject*> Engine::RootObjects() const {
  std::vector<SceneObject*> roots;
  for (SceneObject* go : objectList_)
    if (go && !go->destroyPending_ && !go->transform()->parent()) roots.push_back(go);
  return roots;
}

void Engine::OnComponentAttached(Component* component) {
  ++structureVersion_;
  auto* b = WithMoments(component);
  if (!b) return;
  behaviours_.push_back(b);
  for (auto& list : momentLists_) list.push_back(b);
  SceneObject* go = component->sceneObject();
  if (buildDepth_ > 0) {
    // An object is listed again for each component attached during a build; the flags checked in
    // Awaken make the repeats harmless.
    pendingAwake_.push_back(go);
    return;
  }
  // Outside a build the component wakes at once, so OnCreate and OnEnable have run before the
  // attach returns.
  if (go->activeInHierarchy()) Awaken(go);
}

// Brings each component up to date with its object: OnCreate once, then OnEnable if it is switched
// on, then a place in the queue for OnStart. It can be called repeatedly, because awoken_ and
// enableCalled_ record what has already run.
void Engine::Awaken(SceneObject* go) {
  ForEachWithMomentsOf(go, [&](Component* b) {
    // Checked for each component, since the OnCreate or OnEnable of an earlier one may have
    // deactivated the object.
    if (!go->activeInHierarchy() || go->destroyPending_) return;
    if (!b->awoken_) {
      b->awoken_ = true;
      b->OnCreate();
    }
    if (b->enabled_ && !b->enableCalled_ && go->activeInHierarchy()) {
      b->enableCalled_ = true;
      b->OnEnable();
      if (!b->started_) startQueue_.emplace_back(b);
    }
  });
}

void Engine::FlushBuild() {
  // OnCreate may build more objects; those get their own scope and flush.
  std::vector<SceneObject*> pending;
  pending.swap(pendingAwake_);
  for (SceneObject* go : pending)
    if (go->activeInHierarchy() && !go->destroyPending_) Awaken(go);
}

void Engine::OnEnabledChanged(Component* b) {
  ++activityVersion_;
  // Before OnCreate the switch is only stored; Awaken reads it later, so a component disabled
  // during a build gets OnCreate but no OnEnable.
  if (!b->awoken_) return;
  SceneObject* go = b->sceneObject();
  if (b->enabled_ && !b->enableCalled_ && go->activeInHierarchy()) {
    b->enableCalled_ = true;
    b->OnEnable();
    if (!b->started_) startQueue_.emplace_back(b);
  } else if (!b->enabled_ && b->enableCalled_) {
    b->enableCalled_ = false;
    b->OnDisable();
  }
}

void Engine::OnActivated(SceneObject* go) {
  ++activityVersion_;
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(go);
    return;
  }
  Awaken(go);
}

void Engine::OnDeactivated(SceneObject* go) {
  ++activityVersion_;
  ForEachWithMomentsOf(go, [&](Component* b) {
    // Deactivating the object ends its sequences, whereas merely disabling a component leaves them
    // running.
    StopRoutines(b);
    if (b->enableCalled_) {
      b->enableCalled_ = false;
      b->OnDisable();
    }
  });
}

template <class Pred>
void Engine::ForgetBehaviours(Pred&& drop) {
  // behaviours_ and the moment lists hold the same raw pointers, so they are pruned together.
  std::erase_if(behaviours_, drop);
  for (auto& list : momentLists_) std::erase_if(list, drop);
}

// ---- destruction -----------------------------------------------------------------------

void Engine::QueueDestroy(SceneObject* object, double delay) {
  // The delay counts in game time, so it stands still while timeScale is 0. A delay of 0 or less
  // is due at the end of the current frame.
  destroys_.push_back({Ref<SceneObject>(object), nullptr, Time::time + std::max(0.0, delay)});
}

void Engine::QueueDestroy(Component* component) {
  destroys_.push_back({nullptr, Ref<Component>(component), Time::time});
}

void Engine::ProcessDestroys() {
  // A destroy may queue more (OnDestroy destroying others); those wait for the next frame.
  std::vector<PendingDestroy> due;
  // Due entries are moved out first, because the callbacks run below may add to destroys_ and
  // would invalidate the iterator.
  for (auto it = destroys_.begin(); it != destroys_.end();) {
    if (it->due <= Time::time + kTimeEpsilon) {
      due.push_back(std::move(*it));
      it = destroys_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& d : due) {
    if (SceneObject* go = d.object.get()) DestroyNow(go);
    if (Component* c = d.component.get()) DestroyComponentNow(c);
  }
}

// Ends a whole subtree, parents before children: callbacks first, then the marks, then its
// sequences and delayed calls. The memory stays valid until Compact, so pointers still held during
// this frame can be checked against destroyPending_.
void Engine::DestroyNow(SceneObject* root) {
  if (root->destroyPending_) return;
  std::vector<SceneObject*> subtree;
  std::vector<Transform*> stack{root->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.push_back(t->sceneObject());
    // Pushed in reverse so that they pop in order: children A, B go on as B, A and A is visited
    // first.
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  for (SceneObject* go : subtree) {
    // Every component of the object is disabled before the first OnDestroy, so a component sees
    // its neighbours already switched off.
    ForEachWithMomentsOf(go, [&](Component* b) {
      if (b->enableCalled_) {
        b->enableCalled_ = false;
        b->OnDisable();
      }
    });
    ForEachWithMomentsOf(go, [&](Component* b) {
      if (b->awoken_) b->OnDestroy();
    });
  }
  ++activityVersion_;
  for (SceneObject* go : subtree) {
    // Set only after the callbacks of the entire subtree, so they still find objects that are not
    // marked.
    go->destroyPending_ = true;
    for (EngineSystem* s : systems_) s->OnObjectDestroyed(go);
  }
  root->transform()->DetachFromParent();
  for (auto& r : routines_) {
    Component* owner = r->owner.get();
    if (r->handle && owner && owner->sceneObject()->destroyPending_) {
      // A coroutine may not be destroyed while it runs, as when a sequence causes this call;
      // Resume destroys it once it suspends.
      if (r->executing) r->stopped = true;
      else {
        r->handle.destroy();
        r->handle = nullptr;
      }
    }
  }
  for (auto& inv : calls_) {
    Component* owner = inv.owner.get();
    if (!owner || owner->sceneObject()->destroyPending_) inv.cancelled = true;
  }
  needsCompaction_ = true;
}

void Engine::DestroyComponentNow(Component* component) {
  SceneObject* go = component->sceneObject();
  if (go->destroyPending_) return;
  if (auto* b = WithMoments(component)) {
    StopRoutines(b);
    CancelCalls(b, {});
    if (b->enableCalled_) {
      b->enableCalled_ = false;
      b->OnDisable();
    }
    if (b->awoken_) b->OnDestroy();
    // Unlike a whole object, the component is freed right below, so its raw pointers must go from
    // the lists now.
    ForgetBehaviours([b](Component* c) { return c == b; });
  }
  ++structureVersion_;
  auto& list = go->components_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; }),
             list.end());
}

void Engine::Compact() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  ++structureVersion_;
  // This and the object list are filtered by reading destroyPending_, so both must come before the
  // objects are deleted.
  ForgetBehaviours([](Component* b) { return b->sceneObject()->destroyPending_; });
  objectList_.erase(std::remove_if(objectList_.begin(), objectList_.end(),
                                   [](SceneObject* go) { return go->destroyPending_; }),
                    objectList_.end());
  // Children are deleted alongside their parents; nothing reads the hierarchy while it goes.
  std::vector<std::unique_ptr<SceneObject>> doomed;
  // The stable partition keeps the survivors in creation order and gathers the marked objects at
  // the end.
  auto keep = std::stable_partition(owned_.begin(), owned_.end(),
                                    [](const auto& go) { return !go->destroyPending_; });
  std::move(keep, owned_.end(), std::back_inserter(doomed));
  owned_.erase(keep, owned_.end());
  for (auto& go : doomed) go->transform_->children_.clear();
  doomed.clear();
  // Runs after the deletion, so sequences whose owner reference has now gone null are destroyed
  // too.
  CollectFinishedRoutines();
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const auto& i) { return i.cancelled; }),
                 calls_.end());
}

void Engine::UnloadSceneObjects() {
  // Systems hear of the unload while the scene's objects still exist.
  for (EngineSystem* s : systems_) s->BeforeSceneUnload();
  for (SceneObject* root : RootObjects())
    if (!root->keptAcrossScenes_) DestroyNow(root);
  Compact();
}

void Engine::AtEndOfFrame(std::function<void()> action) { endOfFrameActions_.push_back(std::move(action)); }

void Engine::Reset() {
  for (SceneObject* root : RootObjects()) DestroyNow(root);
  // Forced so that the clean-up also runs when there was no root left to destroy.
  needsCompaction_ = true;
  Compact();
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  calls_.clear();
  destroys_.clear();
  startQueue_.clear();
  pendingAwake_.clear();
  endOfFrameActions_.clear();
  owned_.clear();
  objectList_.clear();
  ++structureVersion_;
  behaviours_.clear();
  for (auto& list : momentLists_) list.clear();
  fixedAccumulator_ = 0;
  buildDepth_ = 0;
  activeSceneIndex_ = -1;
  framesRun_ = 0;
  Time::Reset();
  for (EngineSystem* s : systems_) s->OnEngineReset();
}

// ---- the frame ---------------------------------------------------------------------------

template <class Fn>
void Engine::ForEachLiveComponent(MomentList which, Fn&& fn) {
  // Behaviours added during the pass are not started yet, so a fixed count is enough. The
  // list only grows during a pass (removals wait for the end of the frame).
  std::vector<Component*>& list = momentLists_[which];
  const Component::IdleMoment moment = kListMoment[which];
  const size_t count = list.size();
  bool becameIdle = false;
  for (size_t i = 0; i < count; ++i) {
    Component* b = list[i];
    if (!b->started_ || !b->enableCalled_ || b->IsIdle(moment) || b->sceneObject()->destroyPending_) continue;
    fn(b);
    // The empty default sets the idle bit when it runs. An override must therefore not call the
    // base version, or it would be dropped from the list after its first call.
    becameIdle |= b->IsIdle(moment);
  }
  // Pruned after the loop, because erasing inside it would shift the indexes.
  if (becameIdle) std::erase_if(momentLists_[which], [moment](Component* b) { return b->IsIdle(moment); });
}

void Engine::RunStarts() {
  std::vector<Ref<Component>> queue;
  // Components enabled by an OnStart land in the fresh queue and start next frame.
  queue.swap(startQueue_);
  for (auto& ref : queue) {
    Component* b = ref.get();
    // One component can be queued twice by being enabled, disabled and enabled again; started_
    // lets only the first entry through. One that is disabled now is skipped and queued again when
    // re-enabled.
    if (!b || b->started_ || !b->enableCalled_ || b->sceneObject()->destroyPending_) continue;
    b->started_ = true;
    b->OnStart();
  }
}

// Spends the frame's game time in equal steps and carries the rest over: 0.05 s gathered with a
// step of 0.02 runs two steps and leaves 0.01.
void Engine::RunFixedSteps() {
  fixedAccumulator_ += Time::frameTime;
  const float step = Time::physicsStep;
  if (step <= 0) return;
  // Bounds the work of one frame: a maxFrameTime of 0.25 with a step of 0.02 gives 12 + 1 = 13
  // steps.
  const int maxSteps = static_cast<int>(Time::maxFrameTime / step) + 1;
  const float frameDelta = Time::frameTime;
  const double frameStart = Time::time;
  int steps = 0;
  while (fixedAccumulator_ + kTimeEpsilon >= step && steps < maxSteps) {
    Time::inFixedTimeStep = true;
    Time::fixedTime += step;
    // During a step the ordinary clock shows fixed time and the step length, so code reading Time
    // works in both kinds of moment; the frame's values are restored after the loop.
    Time::time = Time::fixedTime;
    Time::frameTime = step;
    ForEachLiveComponent(kPhysicsStepList, [](Component* b) { b->OnPhysicsStep(); });
    for (EngineSystem* s : systems_) s->FixedStep(step);
    fixedAccumulator_ -= step;
    ++steps;
  }
  // At the limit the backlog is cut to one step at most, so slow frames cannot pile up ever more
  // work.
  if (steps == maxSteps) fixedAccumulator_ = std::min<double>(fixedAccumulator_, step);
  Time::inFixedTimeStep = false;
  Time::time = frameStart;
  Time::frameTime = frameDelta;
}

void Engine::Frame(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  ++Time::frameCount;
  Time::realFrameTime = static_cast<float>(realSeconds);
  Time::unscaledTime += realSeconds;
  Time::realTimeSinceStart += realSeconds;
  // The cap applies before the scale: 0.5 real seconds with a cap of 0.1 and a scale of 2 give
  // 0.2, while the unscaled clocks advance by the full 0.5.
  Time::frameTime = std::min(static_cast<float>(realSeconds), Time::maxFrameTime) * std::max(0.0f, Time::timeScale);
  Time::time += Time::frameTime;

  OperationCheck::Run();  // what was wired outside a build
  RunStarts();
  RunFixedSteps();
  ForEachLiveComponent(kFrameList, [](Component* b) { b->OnFrame(); });
  for (EngineSystem* s : systems_) s->AfterFrame();
  RunCalls();
  ResumeRoutines(false);
  ForEachLiveComponent(kLateFrameList, [](Component* b) { b->OnLateFrame(); });
  for (EngineSystem* s : systems_) s->Render();
  ResumeRoutines(true);
  for (EngineSystem* s : systems_) s->EndOfFrame();
  ProcessDestroys();
  // Actions may queue further actions, which run in the next round. After four rounds the rest
  // waits for the next frame, so an action that always queues itself cannot hang this one.
  for (int round = 0; round < 4 && !endOfFrameActions_.empty(); ++round) {
    std::vector<std::function<void()>> actions;
    actions.swap(endOfFrameActions_);
    for (auto& action : actions) action();
  }
  Compact();
  ++framesRun_;
}

// ---- delayed calls -----------------------------------------------------------------------

void Engine::ScheduleCall(Component* owner, std::string_view name, double delay, double repeat) {
  if (owner && !owner->HasOperation(name)) OperationCheck::Expect(owner, name, "a delayed call");
  // A negative repeat marks a single call; zero or more repeats.
  calls_.push_back({Ref<Component>(owner), owner, std::string(name), Time::time + std::max(0.0, delay), repeat});
}

void Engine::CancelCalls(const Component* owner, std::string_view name) {
  for (auto& inv : calls_)
    if (inv.ownerRaw == owner && (name.empty() || inv.name == name)) inv.cancelled = true;
}

bool Engine::IsCallPending(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const PendingCall& inv) {
    return !inv.cancelled && inv.ownerRaw == owner && inv.owner && inv.name == name;
  });
}

// Runs each due call at most once per frame. Only the owner's existence is checked, so calls also
// reach a disabled component or an inactive object.
void Engine::RunCalls() {
  // Calls scheduled by an operation lie past this count and wait for the next frame, even with no
  // delay.
  const size_t count = calls_.size();
  for (size_t i = 0; i < count; ++i) {
    PendingCall& inv = calls_[i];
    if (inv.cancelled) continue;
    Component* owner = inv.owner.get();
    if (!owner) {
      inv.cancelled = true;
      continue;
    }
    if (inv.due > Time::time + kTimeEpsilon) continue;
    const std::string name = inv.name;
    // Marked before the operation runs, so one that schedules itself again adds a new entry which
    // this mark does not touch.
    if (inv.repeat < 0) inv.cancelled = true;
    else inv.due += std::max(inv.repeat, 1e-4);
    owner->CallOperation(name);  // may push to calls_: do not hold `inv` past here
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const auto& i) { return i.cancelled; }),
                 calls_.end());
}

// ---- sequences ---------------------------------------------------------------------------

void Engine::StartRoutine(Component* owner, Sequence::Handle routine) {
  if (!owner || !owner->sceneObject() || !owner->sceneObject()->activeInHierarchy()) {
    Log::Error(std::string("a sequence cannot start on an inactive object") +
                    (owner && owner->sceneObject() ? " '" + owner->sceneObject()->name + "'" : std::string()));
    // The handle was handed over by the caller, so a refused start must free the coroutine here.
    routine.destroy();
    return;
  }
  routine.promise().owner = owner;
  auto r = std::make_unique<Routine>();
  r->owner = Ref<Component>(owner);
  r->ownerRaw = owner;
  r->handle = routine;
  Routine* raw = r.get();
  // Listed before the first resume, so the routine can already be counted or stopped while it
  // runs. Each Routine has its own allocation, so raw stays valid when the vector grows.
  routines_.push_back(std::move(r));
  Resume(*raw);
}

void Engine::Resume(Routine& r) {
  r.executing = true;
  r.handle.resume();
  r.executing = false;
  r.lastPass = pass_;
  // A stop requested from inside the routine takes effect here, now that it is suspended again.
  if (r.stopped || r.handle.done()) {
    r.handle.destroy();
    r.handle = nullptr;
  }
}

void Engine::StopRoutines(Component* owner) {
  for (auto& r : routines_) {
    if (r->ownerRaw != owner || !r->handle) continue;
    if (r->executing) {
      r->stopped = true;  // destroyed when it next suspends
    } else {
      r->handle.destroy();
      r->handle = nullptr;
    }
  }
}

int Engine::RoutineCount(const Component* owner) const {
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [&](const auto& r) {
    // A routine stopped while running still has a handle but no longer counts.
    return r->ownerRaw == owner && r->handle && !r->stopped;
  }));
}

bool Engine::ReadyToResume(const WaitState& w, bool endOfFrame) const {
  using K = WaitState::Kind;
  if (endOfFrame) return w.kind == K::EndOfFrame;
  // A wait stamped with the current frame is not ready yet, so a sequence passes at most one such
  // wait per frame.
  if (w.kind == K::EndOfFrame || w.frame >= Time::frameCount) return false;
  switch (w.kind) {
    case K::GameTime: return Time::time + kTimeEpsilon >= w.until;
    case K::RealTime: return Time::realTimeSinceStart + kTimeEpsilon >= w.until;
    // A missing predicate, like a missing child flag below, counts as fulfilled, so the sequence
    // cannot wait forever on nothing.
    case K::Until: return !w.predicate || w.predicate();
    case K::Child: return !w.childDone || *w.childDone;
    default: return true;
  }
}

void Engine::ResumeRoutines(bool endOfFrame) {
  ++pass_;
  // Routines started during the pass have already run to their first wait and lie beyond this
  // count.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    Routine& r = *routines_[i];
    if (!r.handle || r.stopped || r.executing || r.lastPass == pass_ || !r.owner) continue;
    if (!ReadyToResume(r.handle.promise().wait, endOfFrame)) continue;
    Resume(r);
  }
  CollectFinishedRoutines();
}

// Entries are erased only here or in Reset; elsewhere a finished routine just loses its handle, so
// loops over routines_ keep valid indexes.
void Engine::CollectFinishedRoutines() {
  for (auto& r : routines_)
    if (r->handle && !r->owner && !r->executing) {
      r->handle.destroy();
      r->handle = nullptr;
    }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const auto& r) { return !r->handle && !r->executing; }),
                  routines_.end());
}

}  // namespace fh
