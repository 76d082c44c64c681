#pragma once
// Components: what a game object does. Behaviour adds `enabled` and the lifecycle moments the
// frame loop calls, in this order within a frame:
//   Start (once, the frame after creation or first enable) -> FixedUpdate steps, then the physics
//   step with its trigger and collision events -> Update -> delayed calls, sequences -> LateUpdate
//   -> render, OnGUI -> EndOfFrame sequences -> destruction and scene loads.
// Awake runs when the object first becomes active (after a scene or template has been built),
// OnEnable right after it and on every re-enable; OnDisable on disable, deactivation and before
// OnDestroy.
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

class GameObject;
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

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  virtual std::string_view TypeName() const = 0;
  // Offers the fields the automation and the debug overlay may read and write, by name.
  virtual void Inspect(Inspector&) {}

  template <class T> T* GetComponent() const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
};

using OperationArgs = nlohmann::json;  // a JSON array of arguments (may be empty)
using Operation = std::function<void(const OperationArgs&)>;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }  // Start has run

  // Lifecycle moments; override the ones needed.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnGUI() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Timed sequences owned by this behaviour. Starting runs the routine up to its first wait.
  void StartSequence(Sequence sequence);
  void StopAllSequences();
  int RunningSequenceCount() const;

  // Named operations: what buttons, animation events, delayed calls and the automation call.
  void Bind(std::string_view name, Operation op);
  void Bind(std::string_view name, std::function<void()> op);
  // Runs the named operation; false (and nothing happens) when this behaviour has none.
  bool CallOperation(std::string_view name, const OperationArgs& args);
  bool CallOperation(std::string_view name);
  bool HasOperation(std::string_view name) const;
  std::vector<std::string> OperationNames() const;

  // Delayed calls by name, in game time. An unknown name does nothing.
  void Invoke(std::string_view name, float delaySeconds);
  void InvokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 protected:
  Behaviour() = default;

 private:
  friend class Engine;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  std::unique_ptr<std::vector<std::pair<std::string, Operation>>> operations_;
};

}  // namespace fh
