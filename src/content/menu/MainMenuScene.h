#pragma once
namespace fh::content {
// The main-menu scene: the menu controller, its cameras, music and sounds, every screen of the
// menu on one canvas, and the garage's showroom.
void BuildMainMenuScene();
}  // namespace fh::content
