#include "content/Scenes.h"

#include "content/TestScene.h"
#include "platform/core/Core.h"

namespace fh::content {

std::vector<SceneEntry> BuildList() {
  return {
      {"Starting", [] { GameObject::Create("Starting"); }},
      {"MainMenu", [] { GameObject::Create("MainMenu"); }},
      {"Gameplay", [] { GameObject::Create("Gameplay"); }},
      {"AutomationTest", BuildAutomationTestScene},
  };
}

}  // namespace fh::content
