/*
 * Keeps one enabled event system as the current one and lets automation operate UI objects through
 * the same UiSystem that queues injected pointers. Click, Press and CanClick share one
 * reachability test, which refreshes the layout, takes the centre of the object's screen rect and
 * checks what is hit there. Click and Press then route phases at once under a new pointer id,
 * whereas InjectPointer only queues. A press is remembered in a static list until Release takes it
 * out and sends the up with the same id and position.
 */
#include "platform/ui/EventSystem.h"

#include <map>

#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace fh {
namespace {

// Builds a quoted path such as 'Menu/Play' for refusal messages. It dereferences the object, so
// callers rule out null first.
std::string Describe(const SceneObject* go) {
  std::string path;
  for (const auto& segment : go->PathSegments()) path += (path.empty() ? "" : "/") + segment;
  return "'" + path + "'";
}

// Returns false in every case so that a check can store its reason and leave in one statement;
// whyNot may be null when the caller wants no reason.
bool Refuse(std::string* whyNot, std::string reason) {
  if (whyNot) *whyNot = std::move(reason);
  return false;
}

// Automation pointers held down by Press, per object.
struct HeldPointer {
  Ref<SceneObject> object;
  int pointerId;
  glm::vec2 position;
};
std::vector<HeldPointer>& Held() {
  static std::vector<HeldPointer> held;
  return held;
}
// Ids count up from 100 and are not reused, which keeps them apart from the mouse (-1) and lets
// several presses be held at once.
int NextAutomationPointer() {
  static int next = PointerEventData::kFirstAutomation;
  return next++;
}

// Checks everything that keeps a real pointer from reaching the object and finds the point
// it would press. The layout is fresh when this returns true.
bool Reachable(SceneObject* object, glm::vec2* point, std::string* whyNot) {
  if (!object) return Refuse(whyNot, "no such object");
  if (!object->activeInHierarchy()) return Refuse(whyNot, Describe(object) + " is inactive");
  const Canvas* canvas = object->GetComponentInParent<Canvas>();
  if (!canvas) return Refuse(whyNot, Describe(object) + " is not on a canvas");
  // A nested canvas needs its parents enabled too, so the walk goes up to the root.
  for (const Canvas* c = canvas; c; c = c->parentCanvas())
    if (!c->enabled()) return Refuse(whyNot, "canvas " + Describe(c->sceneObject()) + " is disabled");
  const GraphicRaycaster* raycaster = canvas->raycaster();
  if (!raycaster) return Refuse(whyNot, "canvas " + Describe(canvas->sceneObject()) + " has no GraphicRaycaster");
  if (!raycaster->enabled())
    return Refuse(whyNot, "the GraphicRaycaster of canvas " + Describe(canvas->sceneObject()) + " is disabled");
  if (const Selectable* s = object->GetComponent<Selectable>(); s && !s->IsInteractable())
    return Refuse(whyNot, Describe(object) + " is not interactable");
  if (!EventSystem::current || !EventSystem::current->isActiveAndEnabled())
    return Refuse(whyNot, "there is no active EventSystem");
  UiSystem& ui = UiSystem::Get();
  // The rect and the raycast below both depend on the layout, so it is refreshed before either is
  // read.
  ui.UpdateLayout();
  const UiRect* rt = object->GetComponent<UiRect>();
  if (!rt || !rt->laidOut()) return Refuse(whyNot, Describe(object) + " has no UiRect");
  const Rect r = rt->ScreenRect();
  *point = r.center();
  const glm::vec2 screen(ui.screenSize());
  // The edges count as on screen: with a width of 800, x = 800 passes and 800.5 is refused. Only
  // the centre matters, so a partly visible object can still pass.
  if (point->x < 0 || point->y < 0 || point->x > screen.x || point->y > screen.y)
    return Refuse(whyNot, Describe(object) + " is off the screen");
  const auto hit = ui.RaycastTop(*point);
  if (!hit) return Refuse(whyNot, "nothing at the centre of " + Describe(object) + " takes pointer input");
  SceneObject* over = hit->graphic->sceneObject();
  // The hit may be on a descendant, such as a label inside a button. A hit on an unrelated object
  // means that something covers this one.
  if (!over->transform()->IsChildOf(*object->transform()))
    return Refuse(whyNot, Describe(object) + " is covered by " + Describe(over) + " (canvas " +
                              Describe(hit->canvas->sceneObject()) + ", sortingOrder " +
                              std::to_string(hit->canvas->sortingOrder) + ")");
  return true;
}

}  // namespace

void EventSystem::SetSelected(SceneObject* object) { selected_ = object; }

void EventSystem::OnEnable() {
  current = this;
  UiSystem::Get();  // routing and OnDrawGui run even in scenes without a canvas
}

void EventSystem::OnDisable() {
  // Disabling an event system that is not current must leave the current one in place.
  if (current != this) return;
  current = nullptr;
  // Hands over to another active event system. The loop does not stop at a match, so the last one
  // found wins; with none, current stays null.
  for (EventSystem* other : FindAll<EventSystem>())
    if (other != this && other->isActiveAndEnabled()) current = other;
}

void EventSystem::OnDestroy() {
  if (current == this) current = nullptr;
}

void EventSystem::Inspect(Inspector& in) {
  in.ReadOnly("currentSelected", Ref<SceneObject>(selected_.get()));
  in.Field("pixelDragThreshold", pixelDragThreshold);
}

void EventSystem::InjectPointer(int pointerId, PointerPhase phase, glm::vec2 position) {
  UiSystem::Get().QueuePointer(pointerId, phase, position);
}

SceneObject* EventSystem::RaycastObject(glm::vec2 position) {
  UiSystem& ui = UiSystem::Get();
  ui.UpdateLayout();
  const auto hit = ui.RaycastTop(position);
  return hit ? hit->graphic->sceneObject() : nullptr;
}

bool EventSystem::CanClick(SceneObject* object, std::string* whyNot) {
  glm::vec2 point;
  return Reachable(object, &point, whyNot);
}

bool EventSystem::Click(SceneObject* object, std::string* whyNot) {
  glm::vec2 point;
  if (!Reachable(object, &point, whyNot)) return false;
  const int id = NextAutomationPointer();
  // Both phases use one id and one point and are routed before returning, so the pointer does not
  // move between them.
  UiSystem::Get().RoutePointer(id, PointerPhase::Down, point);
  UiSystem::Get().RoutePointer(id, PointerPhase::Up, point);
  return true;
}

bool EventSystem::Press(SceneObject* object, std::string* whyNot) {
  // The null test matters because an entry whose object is gone also reads as null. A null
  // argument thus falls through to Reachable, which reports "no such object".
  for (const HeldPointer& h : Held())
    if (h.object.get() == object && object) return Refuse(whyNot, Describe(object) + " is already pressed");
  glm::vec2 point;
  if (!Reachable(object, &point, whyNot)) return false;
  const int id = NextAutomationPointer();
  // The entry is stored before the down is routed, so a handler that calls Release during the down
  // already finds it.
  Held().push_back({object, id, point});
  UiSystem::Get().RoutePointer(id, PointerPhase::Down, point);
  return true;
}

bool EventSystem::Release(SceneObject* object, std::string* whyNot) {
  auto& held = Held();
  // Entries whose objects are gone are dropped first, so a null argument cannot match one and ends
  // in the refusal below.
  std::erase_if(held, [](const HeldPointer& h) { return !h.object; });
  for (auto it = held.begin(); it != held.end(); ++it) {
    if (it->object.get() != object) continue;
    // The entry is copied because erasing invalidates the iterator, and erased before routing so
    // that handlers of the up may call Press or Release without disturbing this loop.
    const HeldPointer h = *it;
    held.erase(it);
    // The layout may have changed since Press. The up still goes to the position stored then, even
    // if the object has moved.
    UiSystem::Get().UpdateLayout();
    UiSystem::Get().RoutePointer(h.pointerId, PointerPhase::Up, h.position);
    return true;
  }
  return Refuse(whyNot, object ? Describe(object) + " is not pressed" : "no such object");
}

// Asks for less than Click does: a disabled canvas, a missing raycaster or a covering object does
// not matter here. The refusal reason goes to whyNot and the result is empty.
std::optional<Rect> EventSystem::ScreenRect(SceneObject* object, std::string* whyNot) {
  if (!object) {
    Refuse(whyNot, "no such object");
    return std::nullopt;
  }
  if (!object->activeInHierarchy()) {
    Refuse(whyNot, Describe(object) + " is inactive");
    return std::nullopt;
  }
  UiSystem::Get().UpdateLayout();
  const UiRect* rt = object->GetComponent<UiRect>();
  if (!rt || !rt->laidOut() || !object->GetComponentInParent<Canvas>()) {
    Refuse(whyNot, Describe(object) + " is not a UI object on a canvas");
    return std::nullopt;
  }
  return rt->ScreenRect();
}

}  // namespace fh
