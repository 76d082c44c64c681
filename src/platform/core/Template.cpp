#include "platform/core/Template.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace fh {
namespace {

GameObject* Build(const Template& tpl, const std::function<void(GameObject*)>& place) {
  if (!tpl.build) {
    Debug::LogError("Instantiate: template '" + tpl.name + "' is empty");
    return nullptr;
  }
  Engine::BuildScope scope;
  GameObject* root = tpl.build();
  if (!root) {
    Debug::LogError("Instantiate: template '" + tpl.name + "' built nothing");
    return nullptr;
  }
  place(root);
  return root;
}

}  // namespace

GameObject* Instantiate(const Template& tpl, Transform* parent, bool worldPositionStays) {
  return Build(tpl, [&](GameObject* root) {
    if (parent) root->transform()->SetParent(parent, worldPositionStays);
  });
}

GameObject* Instantiate(const Template& tpl, glm::vec3 position, glm::quat rotation, Transform* parent) {
  return Build(tpl, [&](GameObject* root) {
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->SetPositionAndRotation(position, rotation);
  });
}

}  // namespace fh
