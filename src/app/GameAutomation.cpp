/*
 * Turns JSON commands into pointer and key input, plus a query for an object's rectangle. Handlers
 * check their arguments before acting and report failure by throwing AutomationError with a
 * reason, so a bad key command feeds no input.
 */
#include "app/GameAutomation.h"

#include "platform/core/Inspector.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace fh {
namespace {

// Never returns null: an unresolved path becomes an exception carrying the resolver's own reason.
SceneObject* Target(const Json& command) {
  std::string error;
  SceneObject* go = ResolveObjectPath(Require(command, "path"), &error);
  if (!go) throw AutomationError{error};
  return go;
}

using PointerAction = bool (*)(SceneObject*, std::string*);

// The returned handler copies the function pointer, so it can outlive this call. "refused" stands
// in when the action gives no reason.
Automation::Handler PointerHandler(PointerAction action) {
  return [action](const Json& command) {
    std::string whyNot;
    if (!action(Target(command), &whyNot)) throw AutomationError{whyNot.empty() ? "refused" : whyNot};
    return Json::object();
  };
}

}  // namespace

void RegisterGameAutomation(Automation& automation) {
  automation.Register("click", PointerHandler(&EventSystem::Click));
  automation.Register("press", PointerHandler(&EventSystem::Press));
  automation.Register("release", PointerHandler(&EventSystem::Release));
  automation.Register("key", [](const Json& c) {
    const std::string name = RequireString(c, "key");
    const KeyCode key = KeyFromName(name);
    if (key == KeyCode::None) throw AutomationError{"unknown key '" + name + "'"};
    const Json& down = Require(c, "down");
    // Checked first, so 1 or "true" gets this message instead of reaching get<bool>().
    if (!down.is_boolean()) throw AutomationError{"'down' must be true or false"};
    Input::FeedKey(key, down.get<bool>());
    return Json::object();
  });
  automation.Register("rect", [](const Json& c) {
    std::string whyNot;
    const auto rect = EventSystem::ScreenRect(Target(c), &whyNot);
    if (!rect) throw AutomationError{whyNot.empty() ? "no on-screen rectangle" : whyNot};
    return Json{{"x", rect->x}, {"y", rect->y}, {"w", rect->width}, {"h", rect->height}};
  });
}

}  // namespace fh
