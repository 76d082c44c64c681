/*
 * Scrolls a content rect by changing its anchored position, from pointer drags or from a fraction
 * along each axis. Reads and writes both start at Extents, which measures content and view in the
 * same units, so a fraction and an offset convert into one another. A drag moves the content
 * freely first, then ClampToView pulls it back into range. The scroll position is not stored but
 * worked out from the rects on each call.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace fh {

UiRect* ScrollRect::ViewRect() const {
  if (UiRect* v = viewport.get()) return v;
  return GetComponent<UiRect>();
}

bool ScrollRect::Extents(int axis, float* contentMin, float* contentSize, float* viewMin, float* viewSize) const {
  UiRect* c = content.get();
  UiRect* view = ViewRect();
  if (!c || !view) return false;
  // The content is expected to be a direct child of the viewport; its pose there comes from
  // its Transform, so several changes within one frame add up.
  const glm::vec3 local = c->transform()->localPosition();
  const glm::vec3 scale = c->transform()->localScale();
  // The rect's edges are relative to the content's own origin, so they are scaled and then shifted
  // by its local position.
  const Rect cr = c->rect();
  *contentMin = local[axis] + cr.min()[axis] * scale[axis];
  *contentSize = cr.size()[axis] * scale[axis];
  *viewMin = view->rect().min()[axis];
  *viewSize = view->rect().size()[axis];
  return true;
}

float ScrollRect::NormalizedPosition(int axis) const {
  float cMin, cSize, vMin, vSize;
  if (!Extents(axis, &cMin, &cSize, &vMin, &vSize)) return 0;
  // Content that fits has no scroll range to divide by, so the answer is just which side it is
  // shifted to. Otherwise, with a view from -50 to 50 and content 300 wide, a content edge at -50
  // gives 0 and one at -250 gives 200 / 200 = 1.
  if (cSize <= vSize) return vMin > cMin ? 1.0f : 0.0f;
  return (vMin - cMin) / (cSize - vSize);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  float cMin, cSize, vMin, vSize;
  if (!Extents(axis, &cMin, &cSize, &vMin, &vSize)) return;
  // The inverse of NormalizedPosition. For content smaller than the view the difference is
  // negative, so 1 still lines up the far edges.
  const float wantedMin = vMin - value * (cSize - vSize);
  const float delta = wantedMin - cMin;
  if (delta == 0) return;
  UiRect* c = content.get();
  glm::vec2 p = c->anchoredPosition();
  p[axis] += delta;
  c->set_anchoredPosition(p);
}

void ScrollRect::set_normalizedPosition(glm::vec2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

void ScrollRect::ClampToView() {
  for (int axis = 0; axis < 2; ++axis) {
    float cMin, cSize, vMin, vSize;
    if (!Extents(axis, &cMin, &cSize, &vMin, &vSize) || cSize <= vSize) continue;
    // Written back just when out of range, so a position already inside is not disturbed by
    // rounding.
    const float t = NormalizedPosition(axis);
    if (t < 0 || t > 1) SetNormalizedPosition(std::clamp(t, 0.0f, 1.0f), axis);
  }
}

// A drag that begins while the component is disabled is ignored until the next begin.
void ScrollRect::OnBeginDrag(const PointerEventData&) { dragging_ = isActiveAndEnabled(); }

void ScrollRect::OnDrag(const PointerEventData& e) {
  UiRect* c = content.get();
  if (!dragging_ || !c) return;
  const Canvas* canvas = sceneObject()->GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // Screen deltas run y down; canvas units run y up.
  glm::vec2 delta{e.delta.x / scale, -e.delta.y / scale};
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  c->set_anchoredPosition(c->anchoredPosition() + delta);
  ClampToView();
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::Inspect(Inspector& in) {
  in.Property(
      "horizontalNormalizedPosition", [this] { return horizontalNormalizedPosition(); },
      [this](float v) { set_horizontalNormalizedPosition(v); });
  in.Property(
      "verticalNormalizedPosition", [this] { return verticalNormalizedPosition(); },
      [this](float v) { set_verticalNormalizedPosition(v); });
  in.Field("horizontal", horizontal);
  in.Field("vertical", vertical);
  in.Field("content", content);
  in.Field("viewport", viewport);
}

}  // namespace fh
