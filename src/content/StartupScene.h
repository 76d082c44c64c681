#pragma once
namespace fh::content {
// The start-up scene: the title screen while the ad manager starts, then the main menu.
void BuildStartupScene();
}  // namespace fh::content
