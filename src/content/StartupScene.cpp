#include "content/StartupScene.h"

#include "menu/StartingAsync.h"

namespace fh::content {

void BuildStartupScene() {
  GameObject* root = GameObject::Create("StartingAsync");
  auto* starting = root->AddComponent<StartingAsync>();
  starting->logs = true;
}

}  // namespace fh::content
