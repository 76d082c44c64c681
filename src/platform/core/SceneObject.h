#pragma once
// A scene object: a name, a tag, a layer, an active flag, a Transform and components. Objects
// are owned by the engine; destroy them with Destroy(), which takes effect at the end of the
// frame. Finding by name or tag sees active objects only.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/ComponentCast.h"
#include "platform/core/Object.h"

namespace fh {

class Component;
class Transform;
class Scene;

class SceneObject final : public Object {
 public:
  // Creates an object at the root of the active scene.
  static SceneObject* Create(std::string name = "SceneObject");
  ~SceneObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool keptAcrossScenes() const { return keptAcrossScenes_; }
  bool destroyPending() const { return destroyPending_; }
  int sceneIndex() const { return sceneIndex_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Searches this object, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponentByTypeName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Sends a named operation to every behaviour of this object that has it (animation events).
  // Returns how many received it.
  int CallOperation(std::string_view operation) const;
  int CallOperation(std::string_view operation, const nlohmann::json& args) const;

  // Finding, over the loaded scenes.
  static SceneObject* Find(std::string_view nameOrPath);
  static SceneObject* FindTagged(std::string_view tag);
  static std::vector<SceneObject*> FindAllTagged(std::string_view tag);

  // The names from the root down to this object; a child whose name an earlier sibling shares
  // appears as its index instead, so the path always leads back here.
  std::vector<std::string> PathSegments() const;

 private:
  friend class Engine;
  friend class Transform;
  friend void KeepAcrossScenes(SceneObject*);
  SceneObject(std::string objectName);
  void Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy(bool parentActive);

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keptAcrossScenes_ = false;
  bool destroyPending_ = false;
  int sceneIndex_ = -1;
};

// Marks a root object to survive scene loads.
void KeepAcrossScenes(SceneObject* object);
// Destroys at the end of the frame (or after a delay in game time).
void Destroy(SceneObject* object, float delaySeconds = 0);
void Destroy(Component* component);

template <class T>
T* FindFirst(bool includeInactive = false);
template <class T>
std::vector<T*> FindAll(bool includeInactive = false);

}  // namespace fh

#include "platform/core/Transform.h"
#include "platform/core/SceneObjectInl.h"
