#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy. Axes: +X right,
// +Y up, +Z forward; positive rotation about Y turns forward towards +X. Euler angles are degrees,
// applied Z, then X, then Y (yaw outermost).
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace fh {

enum class Space { Self, World };

class Transform final : public Component {
  FH_COMPONENT(Transform)

 public:
  Transform() : Component(DataOnly{}) {}
  // Local values, relative to the parent.
  glm::vec3 localPosition() const { return localPosition_; }
  void set_localPosition(glm::vec3 p);
  glm::quat localRotation() const { return localRotation_; }
  void set_localRotation(glm::quat q);
  glm::vec3 localScale() const { return localScale_; }
  void set_localScale(glm::vec3 s);
  glm::vec3 localAngles() const;
  void set_localAngles(glm::vec3 degrees);

  // World values.
  glm::vec3 position() const;
  void set_position(glm::vec3 p);
  glm::quat rotation() const;
  void set_rotation(glm::quat q);
  glm::vec3 angles() const;
  void set_angles(glm::vec3 degrees);
  glm::vec3 lossyScale() const;
  void SetPositionAndRotation(glm::vec3 p, glm::quat q);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const;
  glm::vec3 InverseTransformDirection(glm::vec3 world) const;

  void Translate(glm::vec3 delta, Space space = Space::Self);
  void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
  void Rotate(glm::vec3 axis, float degrees, Space space = Space::Self);
  void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
  void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});
  void LookAt(const Transform& target, glm::vec3 worldUp = {0, 1, 0});

  // Hierarchy. Children keep their order; sibling index is their place in it.
  Transform* parent() const { return parent_; }
  // Reparents; keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at index, or null with a log line naming this object when out of range.
  Transform* GetChild(int index) const;
  // A descendant by path of child names separated by '/', or null.
  Transform* Find(std::string_view path) const;
  // The first descendant with that name, depth first in child order, active or not; or null.
  Transform* FindDescendant(std::string_view name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root();
  bool IsChildOf(const Transform& other) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Changes whenever any transform's parent or children change (reparenting, sibling order,
  // detaching): lets a system keep a walk of a tree.
  static uint64_t hierarchyVersion() { return hierarchyVersion_; }

  // Bumped on every change of this transform or an ancestor's; lets caches (physics, rendering)
  // see that a pose moved. A change stamps the whole subtree, so reading it is free.
  uint64_t version() const { return version_; }

  void Inspect(Inspector& inspector) override;

 private:
  friend class SceneObject;
  friend class Engine;
  void MarkChanged();
  void Stamp(uint64_t version);
  void DetachFromParent();

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::mat4 worldCache_{1.0f};
  mutable uint64_t cacheVersion_ = 0;
  mutable glm::quat rotationCache_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable uint64_t rotationVersion_ = 0;
  uint64_t version_ = 1;
  static inline uint64_t hierarchyVersion_ = 0;
};

// Euler helpers, degrees, Z then X then Y.
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat q);

}  // namespace fh
