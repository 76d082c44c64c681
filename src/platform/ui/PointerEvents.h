#pragma once
// Pointer events the UI's event system delivers to components of the object under a finger or
// the mouse. A component opts in by deriving from the handler interfaces it needs; the event
// goes to the first object from the hit one up through its parents that handles it.
#include <glm/vec2.hpp>

namespace fh {

class SceneObject;

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEventData {
  static constexpr int kMouse = -1;
  static constexpr int kFirstAutomation = 100;

  int pointerId = 0;                   // -1 mouse, 0.. touch fingers, 100.. automation
  glm::vec2 position{0.0f};            // screen pixels, top-left origin
  glm::vec2 delta{0.0f};               // movement since the last event of this pointer
  glm::vec2 pressPosition{0.0f};       // where this pointer went down
  SceneObject* pointerPress = nullptr;  // the object that received the down (may be null)
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace fh
