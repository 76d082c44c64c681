#pragma once
// Pointer events the UI's event system delivers to components of the object under a finger or
// the mouse. A component opts in by deriving from the handler interfaces it needs.
#include <glm/vec2.hpp>

namespace fh {

struct PointerEventData {
  int pointerId = 0;          // -1 mouse, 0.. touch fingers, 100.. automation
  glm::vec2 position{0.0f};   // screen pixels, top-left origin
  glm::vec2 delta{0.0f};      // movement since the last event of this pointer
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

}  // namespace fh
