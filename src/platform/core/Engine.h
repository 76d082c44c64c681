#pragma once
// The engine: owns every scene object, runs the frame loop and dispatches the lifecycle moments,
// sequences and delayed calls. Platform modules (physics, rendering, audio, UI) plug in as
// EngineSystems and get their moments in the frame without the core knowing them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace fh {

class SceneObject;
class Component;
class Component;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FixedStep(float /*dt*/) {}    // after every OnPhysicsStep pass (the physics step)
  virtual void AfterFrame() {}              // after OnFrame, before sequences (input, animators)
  virtual void Render() {}                   // after OnLateFrame (drawing, OnDrawGui)
  virtual void EndOfFrame() {}               // after EndOfFrame sequences, before destruction
  virtual void BeforeSceneUnload() {}        // a scene load is about to replace the scene
  virtual void OnObjectDestroyed(SceneObject*) {}
  virtual void OnEngineReset() {}            // Engine::Reset cleared every object
};

class Engine {
 public:
  static Engine& Get();

  // Runs one frame covering realSeconds of real time (scaled by Time::timeScale for game time).
  void Frame(double realSeconds);
  // Destroys every object now and resets time and all queues: a clean slate for tests.
  void Reset();

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Objects created inside a build scope (a scene or template being built) get OnCreate and
  // OnEnable only when the outermost scope closes, after their fields have been set.
  class BuildScope {
   public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
  };
  bool building() const { return buildDepth_ > 0; }

  // Live objects in creation order (entries may be null until compaction at frame end).
  const std::vector<SceneObject*>& Objects() const { return objectList_; }
  std::vector<SceneObject*> RootObjects() const;
  // Changes whenever an object or a component is added or removed: lets a system keep a list.
  uint64_t structureVersion() const { return structureVersion_; }
  // Changes whenever a component is enabled or disabled, an object becomes active or inactive
  // in the hierarchy, or an object is marked for destruction.
  uint64_t activityVersion() const { return activityVersion_; }
  int activeSceneIndex() const { return activeSceneIndex_; }

  // Sequences.
  void StartRoutine(Component* owner, Sequence::Handle routine);
  void StopRoutines(Component* owner);
  int RoutineCount(const Component* owner) const;
  int RoutineCount() const { return static_cast<int>(routines_.size()); }

  // Delayed calls.
  void ScheduleCall(Component* owner, std::string_view name, double delay, double repeat);
  void CancelCalls(const Component* owner, std::string_view name);  // empty name: all
  bool IsCallPending(const Component* owner, std::string_view name) const;

  // Internal entry points used by SceneObject, Component and the scene manager.
  SceneObject* NewObject(std::string name);
  void OnComponentAttached(Component* component);
  void OnEnabledChanged(Component* behaviour);
  void OnActivated(SceneObject* object);     // became active in hierarchy
  void OnDeactivated(SceneObject* object);   // became inactive in hierarchy
  void QueueDestroy(SceneObject* object, double delay);
  void QueueDestroy(Component* component);
  void SetActiveScene(int index) { activeSceneIndex_ = index; }
  // Destroys every object not marked to survive scene loads, right now.
  void UnloadSceneObjects();
  // Run at the end of the current frame, after destruction (scene loads use this).
  void AtEndOfFrame(std::function<void()> action);

  // Counts for tests and the stats overlay.
  int64_t framesRun() const { return framesRun_; }

 private:
  Engine();
  struct Routine {
    Ref<Component> owner;
    Component* ownerRaw = nullptr;
    Sequence::Handle handle;
    bool stopped = false;
    bool executing = false;  // on the call stack now: destruction must wait for its suspension
    uint64_t lastPass = 0;
  };
  struct PendingCall {
    Ref<Component> owner;
    const Component* ownerRaw;
    std::string name;
    double due;
    double repeat;  // < 0: once
    bool cancelled = false;
  };
  struct PendingDestroy {
    Ref<SceneObject> object;
    Ref<Component> component;
    double due;
  };

  void RunStarts();
  void RunFixedSteps();
  enum MomentList : size_t { kPhysicsStepList, kFrameList, kLateFrameList, kMomentLists };
  template <class Fn> void ForEachLiveComponent(MomentList list, Fn&& fn);
  template <class Pred> void ForgetBehaviours(Pred&& drop);
  void RunCalls();
  void ResumeRoutines(bool endOfFrame);
  bool ReadyToResume(const WaitState& wait, bool endOfFrame) const;
  void Resume(Routine& routine);
  void CollectFinishedRoutines();
  void ProcessDestroys();
  void DestroyNow(SceneObject* object);
  void DestroyComponentNow(Component* component);
  void Awaken(SceneObject* object);
  void FlushBuild();
  void Compact();

  std::vector<std::unique_ptr<SceneObject>> owned_;
  std::vector<SceneObject*> objectList_;
  uint64_t structureVersion_ = 0;
  uint64_t activityVersion_ = 0;
  std::vector<Component*> behaviours_;  // null entries are compacted at frame end
  // Per per-frame moment, the behaviours in behaviours_'s order minus those whose moment
  // proved empty (an idle moment never comes back), so a pass skips them without a look.
  std::array<std::vector<Component*>, kMomentLists> momentLists_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<SceneObject*> pendingAwake_;
  std::vector<std::unique_ptr<Routine>> routines_;
  std::vector<PendingCall> calls_;
  std::vector<PendingDestroy> destroys_;
  std::vector<std::function<void()>> endOfFrameActions_;
  std::vector<EngineSystem*> systems_;
  double fixedAccumulator_ = 0;
  int buildDepth_ = 0;
  int activeSceneIndex_ = -1;
  int64_t framesRun_ = 0;
  uint64_t pass_ = 0;
  bool needsCompaction_ = false;
};

}  // namespace fh
