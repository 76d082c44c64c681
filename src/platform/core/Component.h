#pragma once
// Components: what a scene object does. A component has an `enabled` switch and the moments the
// frame loop calls, in this order within a frame:
//   OnStart (once, the frame after creation or first enable) -> OnPhysicsStep steps, then the
//   physics step with its trigger and collision events -> OnFrame -> delayed calls, sequences ->
//   OnLateFrame -> render, OnDrawGui -> end-of-frame sequences -> destruction and scene loads.
// OnCreate runs when the object first becomes active (after a scene or template has been built),
// OnEnable right after it and on every re-enable; OnDisable on disable, deactivation and before
// OnDestroy. Pure data components (Transform, MeshFilter, UiRect) are built without moments: the
// frame loop never visits them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace fh {

class SceneObject;
class Transform;
class Inspector;
class Collider;
struct Collision;

// Declares a component's type name (what the automation and logs call it).
#define FH_COMPONENT(ClassName)                                              \
 public:                                                                     \
  static constexpr std::string_view kTypeName = #ClassName;                  \
  std::string_view TypeName() const override { return kTypeName; }           \
                                                                             \
 private:

using OperationArgs = nlohmann::json;  // a JSON array of arguments (may be empty)
using Operation = std::function<void(const OperationArgs&)>;

class Component : public Object {
 public:
  ~Component() override;

  SceneObject* sceneObject() const { return sceneObject_; }
  Transform* transform() const;
  virtual std::string_view TypeName() const = 0;
  // Offers the fields the automation and the debug overlay may read and write, by name.
  virtual void Inspect(Inspector&) {}

  template <class T> T* GetComponent() const;

  // False for pure data components, which the frame loop, messages and events skip.
  bool hasMoments() const { return hasMoments_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }  // OnStart has run

  enum IdleMoment : unsigned char {
    kIdlePhysicsStep = 1,
    kIdleFrame = 2,
    kIdleLateFrame = 4,
    kIdleDrawGui = 8,
  };
  // True once the moment's empty default ran: the component does not override it.
  bool IsIdle(IdleMoment moment) const { return (idleMoments_ & moment) != 0; }

  // Moments; override the ones needed.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // The empty defaults of the per-frame moments mark themselves as idle, so the frame loop
  // stops calling a moment the component does not override.
  virtual void OnPhysicsStep() { idleMoments_ |= kIdlePhysicsStep; }
  virtual void OnFrame() { idleMoments_ |= kIdleFrame; }
  virtual void OnLateFrame() { idleMoments_ |= kIdleLateFrame; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnDrawGui() { idleMoments_ |= kIdleDrawGui; }
  virtual void OnAppPause(bool /*paused*/) {}

  // Timed sequences owned by this component. Starting runs the routine up to its first wait.
  void StartSequence(Sequence sequence);
  void StopAllSequences();
  int RunningSequenceCount() const;

  // Named operations: what buttons, animation events, delayed calls and the automation call.
  void Bind(std::string_view name, Operation op);
  void Bind(std::string_view name, std::function<void()> op);
  // Runs the named operation; false (and nothing happens) when this component has none.
  bool CallOperation(std::string_view name, const OperationArgs& args);
  bool CallOperation(std::string_view name);
  bool HasOperation(std::string_view name) const;
  std::vector<std::string> OperationNames() const;

  // Delayed calls by name, in game time. An unknown name does nothing.
  void CallLater(std::string_view name, float delaySeconds);
  void CallRepeating(std::string_view name, float delaySeconds, float repeatSeconds);
  void CancelCall(std::string_view name);
  void CancelCall();
  bool IsCallPending(std::string_view name) const;

 protected:
  Component() = default;
  struct DataOnly {};
  explicit Component(DataOnly) : hasMoments_(false) {}

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* sceneObject_ = nullptr;
  bool hasMoments_ = true;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  unsigned char idleMoments_ = 0;
  std::unique_ptr<std::vector<std::pair<std::string, Operation>>> operations_;
};

// The component when the frame loop gives it moments, else null.
inline Component* WithMoments(Component* c) { return c && c->hasMoments() ? c : nullptr; }
inline const Component* WithMoments(const Component* c) { return c && c->hasMoments() ? c : nullptr; }

}  // namespace fh
