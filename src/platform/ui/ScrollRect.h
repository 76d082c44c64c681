#pragma once
// A scroll view: content (a child of the viewport) larger than the viewport, moved by dragging
// or by the normalized positions: 0 shows the content's left (bottom) edge, 1 its right (top)
// edge. Dragging keeps the content inside the view; there is no elastic overshoot or inertia.
#include <glm/vec2.hpp>

#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiComponent.h"

namespace fh {

class UiRect;

class ScrollRect : public UiComponent, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  FH_COMPONENT(ScrollRect)

 public:
  Ref<UiRect> content;
  Ref<UiRect> viewport;  // null: this object's rect
  bool horizontal = true;
  bool vertical = true;

  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  glm::vec2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
  void set_normalizedPosition(glm::vec2 v);
  bool dragging() const { return dragging_; }

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void Inspect(Inspector& in) override;

 private:
  UiRect* ViewRect() const;
  // Content and view extents along an axis, in the viewport's local units.
  bool Extents(int axis, float* contentMin, float* contentSize, float* viewMin, float* viewSize) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  void ClampToView();

  bool dragging_ = false;
};

}  // namespace fh
