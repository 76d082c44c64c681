#pragma once
// The SETTINGS screen (controls, audio, display), built hidden under `parent` with its
// OptionsMenu; the main menu's settings card and the pause panel open it.
namespace fh {
class OptionsMenu;
class Transform;
}  // namespace fh

namespace fh::content {

inline constexpr const char* kOptionsName = "Options";  // the holder object, child of `parent`

OptionsMenu* BuildOptionsScreen(Transform* parent);

}  // namespace fh::content
