#pragma once
// The scene's event system: the current selection, and the routing of pointers to the UI.
// A pointer goes to the top-most graphic under it that takes pointer input: canvases in
// sortingOrder (higher first), only canvases that are enabled with an enabled
// GraphicRaycaster, only active objects, raycastTarget graphics, inside any RectMask2D.
// Each pointer id is routed on its own, so several fingers can hold several controls.
//
// Down goes to the first object from the hit one upwards with an IPointerDownHandler; up goes
// to that same object; a click goes to the IPointerClickHandler object when the pointer goes
// up over the object it went down on; moving further than pixelDragThreshold starts a drag of
// the IDragHandler object (and, when that is another object, ends the press without a click).
//
// The static entry points work whether or not input comes from a real device: the desktop
// loop and the input module inject pointers, the automation clicks objects through the same
// routing and is refused (false and a reason) where a real pointer could not reach.
#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiComponent.h"

namespace fh {

class EventSystem : public UiComponent {
  FH_COMPONENT(EventSystem)

 public:
  // The enabled event system of the scene (the latest one enabled), or null.
  static inline EventSystem* current = nullptr;

  float pixelDragThreshold = 10;  // screen pixels
  // The selection is drawn lit (a gamepad is moving it); pointer input switches it off.
  static inline bool showSelection = false;

  SceneObject* currentSelected() const { return selected_.get(); }
  void SetSelected(SceneObject* object);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;

  // ---- pointer input (screen pixels, top-left origin) ----
  // Queues a pointer event; queued events are routed after OnFrame each frame.
  static void InjectPointer(int pointerId, PointerPhase phase, glm::vec2 position);
  // The object a pointer at this point would hit, or null.
  static SceneObject* RaycastObject(glm::vec2 position);
  // Whether a pointer at this point is over any UI that takes pointer input.
  static bool IsPointerOverUI(glm::vec2 position) { return RaycastObject(position) != nullptr; }

  // ---- automation: a pointer at the centre of the object's screen rect ----
  // Down and up now. False, with the reason, when a real pointer could not reach the object.
  static bool Click(SceneObject* object, std::string* whyNot = nullptr);
  // Down now and held until Release (one automation pointer per object).
  static bool Press(SceneObject* object, std::string* whyNot = nullptr);
  static bool Release(SceneObject* object, std::string* whyNot = nullptr);
  // Whether a pointer could click the object now (as Click checks, without clicking).
  static bool CanClick(SceneObject* object, std::string* whyNot = nullptr);
  // The object's rectangle in screen pixels, top-left origin (after a fresh layout).
  static std::optional<Rect> ScreenRect(SceneObject* object, std::string* whyNot = nullptr);

 private:
  Ref<SceneObject> selected_;
};

}  // namespace fh
