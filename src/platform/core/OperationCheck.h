#pragma once
// Operations called by name (a control's click, an animation clip's event, a call one behaviour
// makes on another, a delayed call) are checked when the build that wired them ends: a name its
// target does not bind logs one error then, so a misspelt or missing operation shows in the log
// before anyone presses the button. What is wired outside a build is checked at the start of
// the next frame.
#include <string_view>

namespace fh {
class Component;
class SceneObject;
}  // namespace fh

namespace fh::OperationCheck {

// `target` must bind `operation`; `wiredBy` says who calls it (for the error line).
void Expect(const Component* target, std::string_view operation, std::string_view wiredBy);
// Some component of `target` must bind `operation` (calls made to a whole object).
void Expect(const SceneObject* target, std::string_view operation, std::string_view wiredBy);
// Checks what was gathered and forgets it; the engine calls this when a build ends and at
// the start of every frame.
void Run();

}  // namespace fh::OperationCheck
