/*
 * Holds an object's components and its active state, finds objects by name or tag, and passes
 * creation and destruction requests to the Engine. Components are owned here, while the objects
 * themselves are owned by the Engine, which is told of each attachment and each change of active
 * state. Active state is kept as the object's own flag plus a cached result that includes the
 * parents; the searches test the cached one.
 */
#include "platform/core/GameObject.h"

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace fh {

GameObject* GameObject::Create(std::string objectName) {
  return Engine::Get().NewObject(std::move(objectName));
}

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
  // Components go before the object; the transform last, since others may read it.
  while (components_.size() > 1) components_.pop_back();
  // Popping from the back leaves the first attached component for this call, so the transform has
  // to be attached first.
  components_.clear();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  // The raw pointer is taken before the move, which leaves the unique_ptr empty. The back pointer
  // is already set when the engine hears of the component.
  Component* raw = component.get();
  components_.push_back(std::move(component));
  Engine::Get().OnComponentAttached(raw);
}

// Under an inactive parent only the flag changes: SetActive(true) there computes false && true,
// which equals the cached state, so no notice is sent. A root counts as having an active parent.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* parent = transform_->parent();
  RefreshActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // An unchanged result ends the walk here, because the children depend on nothing else above
  // them.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) Engine::Get().OnActivated(this);
  else Engine::Get().OnDeactivated(this);
  // Copy: a lifecycle moment may reparent children.
  const std::vector<Transform*> kids = transform_->children();
  // The member is read afresh for each child instead of using now, since a notice may have
  // switched this object again.
  for (Transform* child : kids) child->gameObject()->RefreshActiveInHierarchy(activeInHierarchy_);
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->TypeName() == typeName) return c.get();
  return nullptr;
}

int GameObject::SendMessage(std::string_view operation) const {
  return SendMessage(operation, nlohmann::json::array());
}

// Returns how many behaviours accepted the operation. The targets are collected as Refs first,
// because an operation may add or remove components while the loop runs.
int GameObject::SendMessage(std::string_view operation, const nlohmann::json& args) const {
  int received = 0;
  std::vector<Ref<Behaviour>> targets;
  for (const auto& c : components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
  for (auto& target : targets)
    if (target && target->CallOperation(operation, args)) ++received;
  return received;
}

// A plain name searches objects at any depth in creation order. With a slash the search starts at
// a root: "Car/Body/Door" asks the root "Car" for "Body/Door", and if that fails, the next root of
// the same name is tried.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (GameObject* go : Engine::Get().Objects())
      if (go && go->activeInHierarchy_ && !go->destroyPending_ && go->name == nameOrPath) return go;
    return nullptr;
  }
  const std::string_view rootName = nameOrPath.substr(0, slash);
  for (GameObject* root : Engine::Get().RootObjects()) {
    if (!root->activeInHierarchy_ || root->name != rootName) continue;
    Transform* found = root->transform_->Find(nameOrPath.substr(slash + 1));
    if (found && found->gameObject()->activeInHierarchy_) return found->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  for (GameObject* go : Engine::Get().Objects())
    if (go && go->activeInHierarchy_ && !go->destroyPending_ && go->tag == t) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  for (GameObject* go : Engine::Get().Objects())
    if (go && go->activeInHierarchy_ && !go->destroyPending_ && go->tag == t) out.push_back(go);
  return out;
}

std::vector<std::string> GameObject::PathSegments() const {
  std::vector<std::string> segments;
  for (const Transform* t = transform_; t; t = t->parent()) {
    const Transform* parent = t->parent();
    std::string segment = t->gameObject()->name;
    // A child whose name is already used by an earlier sibling is given by index. With children
    // Wheel, Wheel, Seat, the first stays "Wheel" and the second becomes "1". A root keeps its
    // name.
    if (parent) {
      const int index = t->GetSiblingIndex();
      for (int i = 0; i < index; ++i)
        if (parent->children()[i]->gameObject()->name == segment) {
          segment = std::to_string(index);
          break;
        }
    }
    segments.insert(segments.begin(), std::move(segment));
  }
  return segments;
}

// The whole tree is marked from the root down, so passing a child also keeps its parents and
// siblings.
void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* root = object->transform()->root();
  // Children follow their root through loads; mark them so a later detach keeps them too.
  std::vector<Transform*> stack{root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->dontDestroyOnLoad_ = true;
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

void Destroy(GameObject* object, float delaySeconds) {
  if (object) Engine::Get().QueueDestroy(object, delaySeconds);
}

void Destroy(Component* component) {
  if (!component) return;
  // The transform is refused because the object's own methods use transform_ without a null check.
  if (dynamic_cast<Transform*>(component)) {
    Debug::LogError("Destroy: a Transform cannot be destroyed; destroy its game object");
    return;
  }
  Engine::Get().QueueDestroy(component);
}

}  // namespace fh
