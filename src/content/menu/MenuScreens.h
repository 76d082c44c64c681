#pragma once
// The screens of the main-menu scene, each built under the menu's root canvas and wired to
// the menu controller: the builder fills the controller's references and binds every control
// to the controller's operation by name. Later screens draw on top of earlier ones.
#include "platform/core/Core.h"

namespace fh {
class MainMenuManager;
}

namespace fh::content {

void BuildMainMenuScreen(Transform* canvas, MainMenuManager& menu);
void BuildGarageScreen(Transform* canvas, MainMenuManager& menu);
void BuildModesScreen(Transform* canvas, MainMenuManager& menu);
void BuildLevelListScreens(Transform* canvas, MainMenuManager& menu);
void BuildSettingsScreen(Transform* canvas, MainMenuManager& menu);
// Exit dialog, rate-us, the daily reward and fortune wheel entries' panels, the reward notice.
void BuildSideScreens(Transform* canvas, MainMenuManager& menu);
// The racing picture, the short covers and the loading screen, on top of everything.
void BuildLoadingScreens(Transform* canvas, MainMenuManager& menu);

}  // namespace fh::content
