/*
 * Pairs each scene name with the function that builds it. The functions are stored here, not
 * called, so making the list builds no scene.
 */
#include "content/Scenes.h"

#include "content/StartupScene.h"
#include "content/gameplay/GameplayScene.h"
#include "content/menu/MainMenuScene.h"
#include "content/TestScene.h"
#include "content/kit/ShowcaseScene.h"
#include "content/kit/StuntScenes.h"
#include "platform/core/Core.h"

namespace fh::content {

// The first three entries must keep their places: kStartupScene, kMainMenuScene and kGameplayScene
// are their indices 0, 1 and 2.
std::vector<SceneEntry> BuildList() {
  return {
      {"Starting", BuildStartupScene},
      {"MainMenu", BuildMainMenuScene},
      {"Gameplay", BuildGameplayScene},
      {kShowroomSceneName, BuildShowroomScene},
      {kLevelSelectionSceneName, BuildLevelSelectionScene},
      {kCourseSceneName, BuildCourseScene},
      {kFreeModeSceneName, BuildFreeModeScene},
      {kCarShowcaseSceneName, BuildCarShowcaseScene},
      {kCarShowcaseGuiSceneName, BuildCarShowcaseGuiScene},
      {"AutomationTest", BuildAutomationTestScene},
      {"RenderTest", BuildRenderTestScene},
  };
}

}  // namespace fh::content
