/*
 * Builds object trees from templates: both Instantiate overloads hand Build a small placing step,
 * which runs on the new root while the build scope is still open.
 */
#include "platform/core/Template.h"

#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace fh {
namespace {

SceneObject* Build(const Template& tpl, const std::function<void(SceneObject*)>& place) {
  if (!tpl.build) {
    Log::Error("Instantiate: template '" + tpl.name + "' is empty");
    return nullptr;
  }
  // Lives until Build returns, so place() also runs inside it.
  Engine::BuildScope scope;
  SceneObject* root = tpl.build();
  if (!root) {
    Log::Error("Instantiate: template '" + tpl.name + "' built nothing");
    return nullptr;
  }
  place(root);
  return root;
}

}  // namespace

SceneObject* Instantiate(const Template& tpl, Transform* parent, bool worldPositionStays) {
  return Build(tpl, [&](SceneObject* root) {
    if (parent) root->transform()->SetParent(parent, worldPositionStays);
  });
}

SceneObject* Instantiate(const Template& tpl, glm::vec3 position, glm::quat rotation, Transform* parent) {
  return Build(tpl, [&](SceneObject* root) {
    // The local values kept here are overwritten next by the world position and rotation.
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->SetPositionAndRotation(position, rotation);
  });
}

}  // namespace fh
