/*
 * Keeps a scene object's components, active state and names, and leaves lifetime and lifecycle
 * notices to the engine. Attach and the active-state walk report to the engine; Destroy queues
 * objects there. Searches by name or tag read the engine's lists, whereas paths, activation and
 * KeepAcrossScenes follow the Transform tree.
 */
#include "platform/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace fh {

SceneObject* SceneObject::Create(std::string objectName) {
  return Engine::Get().NewObject(std::move(objectName));
}

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

// Popping from the back leaves the first attached component for last, so the transform must be
// attached before any other.
SceneObject::~SceneObject() {
  // Components go before the object; the transform last, since others may read it.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  // The owner is set before the engine hears of the component, so its handling can already reach
  // this object.
  component->sceneObject_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  Engine::Get().OnComponentAttached(raw);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* parent = transform_->parent();
  // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes,
  // and the refresh stops at once.
  RefreshActiveInHierarchy(parent ? parent->sceneObject()->activeInHierarchy_ : true);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Children depend on this object only through this value, so when it is unchanged the whole
  // subtree can be skipped.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) Engine::Get().OnActivated(this);
  else Engine::Get().OnDeactivated(this);
  // Copy: a lifecycle moment may reparent children.
  const std::vector<Transform*> kids = transform_->children();
  // Passes the member rather than `now`, since a lifecycle call may have toggled this object
  // again. If activation switches it straight off, the nested walk sets false and this one passes
  // false too.
  for (Transform* child : kids) child->sceneObject()->RefreshActiveInHierarchy(activeInHierarchy_);
}

Component* SceneObject::GetComponentByTypeName(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->TypeName() == typeName) return c.get();
  return nullptr;
}

int SceneObject::CallOperation(std::string_view operation) const {
  return CallOperation(operation, nlohmann::json::array());
}

int SceneObject::CallOperation(std::string_view operation, const nlohmann::json& args) const {
  int received = 0;
  // Targets are gathered as Refs first, because an operation may add or remove components; one
  // destroyed by an earlier call reads null and is skipped.
  std::vector<Ref<Component>> targets;
  for (const auto& c : components_)
    if (auto* b = WithMoments(c.get())) targets.emplace_back(b);
  for (auto& target : targets)
    if (target && target->CallOperation(operation, args)) ++received;
  return received;
}

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
  // "Canvas/Panel/Button" looks for a root named "Canvas" and gives "Panel/Button" to its
  // transform. Roots sharing the name are tried in turn until one yields an active object.
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (SceneObject* go : Engine::Get().Objects())
      if (go && go->activeInHierarchy_ && !go->destroyPending_ && go->name == nameOrPath) return go;
    return nullptr;
  }
  const std::string_view rootName = nameOrPath.substr(0, slash);
  for (SceneObject* root : Engine::Get().RootObjects()) {
    if (!root->activeInHierarchy_ || root->name != rootName) continue;
    Transform* found = root->transform_->Find(nameOrPath.substr(slash + 1));
    if (found && found->sceneObject()->activeInHierarchy_) return found->sceneObject();
  }
  return nullptr;
}

SceneObject* SceneObject::FindTagged(std::string_view t) {
  for (SceneObject* go : Engine::Get().Objects())
    if (go && go->activeInHierarchy_ && !go->destroyPending_ && go->tag == t) return go;
  return nullptr;
}

std::vector<SceneObject*> SceneObject::FindAllTagged(std::string_view t) {
  std::vector<SceneObject*> out;
  for (SceneObject* go : Engine::Get().Objects())
    if (go && go->activeInHierarchy_ && !go->destroyPending_ && go->tag == t) out.push_back(go);
  return out;
}

std::vector<std::string> SceneObject::PathSegments() const {
  std::vector<std::string> segments;
  for (const Transform* t = transform_; t; t = t->parent()) {
    const Transform* parent = t->parent();
    std::string segment = t->sceneObject()->name;
    if (parent) {
      // Only earlier siblings are compared: of two children both named "Coin", the first keeps
      // "Coin" and the second becomes "1". A root keeps its name.
      const int index = t->GetSiblingIndex();
      for (int i = 0; i < index; ++i)
        if (parent->children()[i]->sceneObject()->name == segment) {
          segment = std::to_string(index);
          break;
        }
    }
    segments.insert(segments.begin(), std::move(segment));
  }
  return segments;
}

void KeepAcrossScenes(SceneObject* object) {
  if (!object) return;
  // Starting from the root means that passing a child keeps its whole hierarchy.
  Transform* root = object->transform()->root();
  // Children follow their root through loads; mark them so a later detach keeps them too.
  std::vector<Transform*> stack{root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->sceneObject()->keptAcrossScenes_ = true;
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

void Destroy(SceneObject* object, float delaySeconds) {
  if (object) Engine::Get().QueueDestroy(object, delaySeconds);
}

void Destroy(Component* component) {
  if (!component) return;
  // The object's other methods use transform_ without a null test, so it must live as long as the
  // object does.
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("Destroy: a Transform cannot be destroyed; destroy its scene object");
    return;
  }
  Engine::Get().QueueDestroy(component);
}

}  // namespace fh
