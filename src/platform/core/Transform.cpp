/*
 * Keeps each pose as local values and derives world values from the parent chain on demand.
 * Setters write the local fields and finish in MarkChanged, which stamps the transform and its
 * subtree with a new number from one shared clock. The cached world getters compare that stamp
 * with the one they were built at and recompute only when it differs, so code that writes a local
 * field directly must call MarkChanged afterwards. World setters first convert into the parent's
 * space. Hierarchy edits keep parent_ and the parent's children_ in step.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"

namespace fh {
namespace {

// Shared by all transforms, so no two changes get the same stamp and a cache cannot match by
// chance after a move to another parent.
uint64_t gTransformClock = 1;

// Brings an angle into 0 up to 360: -90 gives 270. Values within 1e-4 of a full turn become 0, so
// rounding noise around zero does not show up as 359.9999.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0;
  return d + 0.0f;  // no negative zero
}

}  // namespace

glm::quat EulerToQuat(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first, so this is Z, then X, then Y. QuatToEuler relies on this
  // exact order.
  return qy * qx * qz;
}

// Reads the angles back from the matrix of Y * X * Z, where R(1, 2) is -sin(x). Near x = 90 or -90
// degrees, Y and Z turn about the same line and cannot be told apart, so z is set to 0 and y takes
// the whole turn: (90, 50, 20) comes back as (90, 30, 0).
glm::vec3 QuatToEuler(glm::quat q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto R = [&](int row, int col) { return m[col][row]; };  // glm is column-major
  // Rounding can push the value just past 1, where asin would return NaN.
  const float sx = std::clamp(-R(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {
    y = std::atan2(-R(2, 0), R(0, 0));
    z = 0;
  }
  const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

void Transform::MarkChanged() {
  const uint64_t v = ++gTransformClock;
  version_ = v;
  for (Transform* child : children_) child->Stamp(v);
}

// Passes on the number MarkChanged drew, so a whole subtree shares one stamp per change.
void Transform::Stamp(uint64_t v) {
  version_ = v;
  for (Transform* child : children_) child->Stamp(v);
}

void Transform::set_localPosition(glm::vec3 p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::set_localRotation(glm::quat q) {
  localRotation_ = glm::normalize(q);
  MarkChanged();
}
void Transform::set_localScale(glm::vec3 s) {
  localScale_ = s;
  MarkChanged();
}
glm::vec3 Transform::localAngles() const { return QuatToEuler(localRotation_); }
void Transform::set_localAngles(glm::vec3 degrees) { set_localRotation(EulerToQuat(degrees)); }

// Scales first, then rotates, then moves, and finally applies the parent's matrix. The parent call
// uses its own cache, so after a change only stale ancestors are rebuilt. A new transform has
// version 1 against cache version 0, which forces the first build.
glm::mat4 Transform::localToWorldMatrix() const {
  const uint64_t v = version();
  if (v != cacheVersion_) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    worldCache_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    cacheVersion_ = v;
  }
  return worldCache_;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
void Transform::set_position(glm::vec3 p) {
  set_localPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}
glm::quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  const uint64_t v = version();
  if (v != rotationVersion_) {
    rotationCache_ = glm::normalize(parent_->rotation() * localRotation_);
    rotationVersion_ = v;
  }
  return rotationCache_;
}
void Transform::set_rotation(glm::quat q) {
  // World rotation is parent * local, so the inverse of the parent's goes on the left to leave the
  // local part.
  set_localRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
glm::vec3 Transform::angles() const { return QuatToEuler(rotation()); }
void Transform::set_angles(glm::vec3 degrees) { set_rotation(EulerToQuat(degrees)); }
// Multiplies scales per axis up the chain and ignores rotation, so it is only approximate when a
// rotated child sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}
void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
  // One stamp of the subtree for both; the parent's pose does not depend on this one.
  localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkChanged();
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::Translate(glm::vec3 delta, Space space) {
  // A Self delta is turned by the rotation but not scaled: at a yaw of 90 degrees, (0, 0, 2) moves
  // the object 2 world units along +X.
  set_position(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
  const glm::quat q = EulerToQuat(eulerDegrees);
  // Multiplying on the right turns about the object's own axes; on the left, as below, about the
  // world's.
  if (space == Space::Self) set_localRotation(localRotation_ * q);
  else set_rotation(q * rotation());
}

void Transform::Rotate(glm::vec3 axis, float degrees, Space space) {
  if (glm::length(axis) < 1e-9f) return;
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) set_localRotation(localRotation_ * q);
  else set_rotation(q * rotation());
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
  if (glm::length(axis) < 1e-9f) return;
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Swings the offset from the point, then turns the object by the same amount. With the point at
  // the origin, 90 degrees about Y takes (1, 0, 0) to (0, 0, -1).
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

// Builds a right, up, forward basis and uses it as the rotation. A target at the object's own
// position gives no direction, so the rotation is left as it was.
void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
  glm::vec3 f = worldTarget - position();
  if (glm::length(f) < 1e-6f) return;
  f = glm::normalize(f);
  glm::vec3 r = glm::cross(worldUp, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);  // looking straight up or down
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  set_rotation(glm::quat_cast(glm::mat3(r, u, f)));
}
void Transform::LookAt(const Transform& target, glm::vec3 worldUp) { LookAt(target.position(), worldUp); }

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  ++hierarchyVersion_;
  MarkChanged();  // the world pose no longer includes the old parent's
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Starts at newParent itself, so making a transform its own parent is refused too. A loop in the
  // chain would make every walk up to the root endless.
  for (Transform* t = newParent; t; t = t->parent_)
    if (t == this) {
      Log::Error("SetParent: '" + sceneObject()->name + "' cannot become a child of its own descendant");
      return;
    }
  // Read before detaching, because afterwards the old parent no longer counts towards them.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  ++hierarchyVersion_;
  if (worldPositionStays) {
    localPosition_ = newParent ? glm::vec3(newParent->worldToLocalMatrix() * glm::vec4(worldPos, 1.0f)) : worldPos;
    localRotation_ = newParent ? glm::normalize(glm::inverse(newParent->rotation()) * worldRot) : worldRot;
    const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    // Divides by the parent's scale, with a floor on its size against division by zero, then
    // restores the sign: world 2 under parent -4 gives -0.5, and -0.5 * -4 is 2 again.
    localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
  }
  MarkChanged();
  // Done last, once the links are in place; an object without a parent counts as being under an
  // active one.
  sceneObject()->RefreshActiveInHierarchy(newParent ? newParent->sceneObject()->activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("GetChild: index " + std::to_string(index) + " out of range on '" + sceneObject()->name +
                    "' (" + std::to_string(childCount()) + " children)");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

// Takes the first child that matches each segment and does not go back to try a later sibling of
// the same name. An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->children_)
      if (child->sceneObject()->name == segment) {
        next = child;
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current == this ? nullptr : current);
}

Transform* Transform::FindDescendant(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->sceneObject()->name == name) return child;
    if (Transform* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Removes itself first, so the index is its final place: in A, B, C, moving A to 2 gives B, C, A.
// The clamp lets SetAsLastSibling pass the full child count. Poses do not depend on order, so
// nothing is stamped.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  ++hierarchyVersion_;
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// True for the transform itself as well as for any ancestor.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Edits go through the setters, so they stamp the subtree like any other change.
void Transform::Inspect(Inspector& in) {
  in.Property("position", [this] { return position(); }, [this](glm::vec3 v) { set_position(v); });
  in.Property("localPosition", [this] { return localPosition(); }, [this](glm::vec3 v) { set_localPosition(v); });
  in.Property("angles", [this] { return angles(); }, [this](glm::vec3 v) { set_angles(v); });
  in.Property("localAngles", [this] { return localAngles(); },
              [this](glm::vec3 v) { set_localAngles(v); });
  in.Property("localScale", [this] { return localScale(); }, [this](glm::vec3 v) { set_localScale(v); });
  in.ReadOnly("childCount", childCount());
}

}  // namespace fh
