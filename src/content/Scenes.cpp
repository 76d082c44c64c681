#include "content/Scenes.h"

#include "content/StartupScene.h"
#include "content/TestScene.h"
#include "platform/core/Core.h"

namespace fh::content {

std::vector<SceneEntry> BuildList() {
  return {
      {"Starting", BuildStartupScene},
      {"MainMenu", [] { GameObject::Create("MainMenu"); }},
      {"Gameplay", [] { GameObject::Create("Gameplay"); }},
      {"AutomationTest", BuildAutomationTestScene},
      {"RenderTest", BuildRenderTestScene},
  };
}

}  // namespace fh::content
