/*
 * Keeps a number inside a range and converts between it, a pointer position and the anchors of the
 * fill and handle. Changes to the value go through Set, which clamps, compares and then notifies.
 * A pointer is mapped to a fraction of its area and passed on to set_normalizedValue, while the
 * layout pass goes the other way, from value to fraction to anchors. The visuals therefore follow
 * in the next layout pass, not at the moment of the change.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/ui/UiRect.h"

namespace fh {

void Slider::set_minValue(float v) {
  if (v == minValue_) return;
  minValue_ = v;
  // The old value may lie outside the new range, so it is clamped again, and listeners hear of it
  // if it moves.
  Set(value_, true);
}

void Slider::set_maxValue(float v) {
  if (v == maxValue_) return;
  maxValue_ = v;
  Set(value_, true);
}

void Slider::set_wholeNumbers(bool v) {
  if (v == wholeNumbers_) return;
  wholeNumbers_ = v;
  Set(value_, true);
}

float Slider::ClampValue(float v) const {
  // NaN fails both comparisons below and would otherwise be stored, then differ from itself on
  // every later Set.
  if (std::isnan(v)) v = minValue_;
  if (v < minValue_)
    v = minValue_;
  else if (v > maxValue_)
    v = maxValue_;
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  const float clamped = ClampValue(v);
  // Compared after clamping, so dragging past the end or within one whole-number step does not
  // fire again.
  if (clamped == value_) return;
  value_ = clamped;
  if (notify) onValueChanged.Fire(value_);
}

float Slider::normalizedValue() const {
  const float range = maxValue_ - minValue_;
  // An empty range would divide by zero.
  if (std::abs(range) < 1e-6f) return 0;
  return std::clamp((value_ - minValue_) / range, 0.0f, 1.0f);
}

void Slider::set_normalizedValue(float t) {
  set_value(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
  // The area a pointer maps onto: the handle's or the fill's container, else the slider.
  UiRect* area = GetComponent<UiRect>();
  // The handle is preferred over the fill. Its parent is measured, not the part itself, because
  // the part moves with the value.
  UiRect* part = handleRect ? handleRect.get() : fillRect.get();
  if (part && part->transform()->parent())
    if (auto* container = part->transform()->parent()->GetComponent<UiRect>()) area = container;
  glm::vec2 local;
  if (!area || !area->ScreenPointToLocal(screenPoint, &local)) return;
  const Rect r = area->rect();
  const float extent = axis() == 0 ? r.width : r.height;
  if (extent <= 0) return;
  // With an area from -100 to 100, a local x of 50 gives 150 / 200 = 0.75; a reversed slider then
  // uses 0.25.
  float t = ((axis() == 0 ? local.x - r.x : local.y - r.y)) / extent;
  t = std::clamp(t, 0.0f, 1.0f);
  set_normalizedValue(reversed() ? 1 - t : t);
}

void Slider::BeforeChildrenLayout() {
  Selectable::BeforeChildrenLayout();
  const float t = normalizedValue();
  const int a = axis();
  if (UiRect* fill = fillRect.get()) {
    // Starts as the full area, then one edge is moved. At 0.25 the fill spans 0 to 0.25, or 0.75
    // to 1 when reversed.
    glm::vec2 lo{0, 0}, hi{1, 1};
    if (reversed())
      lo[a] = 1 - t;
    else
      hi[a] = t;
    fill->SetAnchors(lo, hi);
  }
  if (UiRect* handle = handleRect.get()) {
    glm::vec2 lo{0, 0}, hi{1, 1};
    // Both anchors meet at the value on this axis, so the handle is positioned there without being
    // stretched along it.
    lo[a] = hi[a] = reversed() ? 1 - t : t;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::Inspect(Inspector& in) {
  Selectable::Inspect(in);
  in.Property(
      "minValue", [this] { return minValue(); }, [this](float v) { set_minValue(v); });
  in.Property(
      "maxValue", [this] { return maxValue(); }, [this](float v) { set_maxValue(v); });
  in.Property(
      "wholeNumbers", [this] { return wholeNumbers(); }, [this](bool v) { set_wholeNumbers(v); });
  in.Property(
      "value", [this] { return value(); }, [this](float v) { set_value(v); });
  in.Property(
      "normalizedValue", [this] { return normalizedValue(); }, [this](float v) { set_normalizedValue(v); });
  in.Field("direction", direction);
}

}  // namespace fh
