#pragma once
// Templates: a builder function that makes a fresh object tree. Instantiating calls it inside
// a build scope, so the new objects' OnCreate and OnEnable run after the builder has set every
// field, as they would for objects loaded with a scene.
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace fh {

class SceneObject;
class Transform;

struct Template {
  std::string name;
  std::function<SceneObject*()> build;  // returns the new root (created at the scene root)
  explicit operator bool() const { return static_cast<bool>(build); }
};

// Null (with a log line) for an empty template.
SceneObject* Instantiate(const Template& tpl, Transform* parent = nullptr, bool worldPositionStays = false);
SceneObject* Instantiate(const Template& tpl, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);

}  // namespace fh
