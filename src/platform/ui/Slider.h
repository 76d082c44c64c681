#pragma once
// A value between minValue and maxValue shown by a fill bar and a handle, which the slider
// stretches and moves in the layout pass. Setting value clamps it (and rounds it with
// wholeNumbers) and calls onValueChanged when it changed. A pointer pressed or dragged on the
// slider sets the value at that point while the slider is interactable.
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace fh {

class UiRect;

class Slider : public Selectable, public IDragHandler {
  FH_COMPONENT(Slider)

 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<UiRect> fillRect;    // stretched from the start to the value
  Ref<UiRect> handleRect;  // placed at the value
  Direction direction = Direction::LeftToRight;
  UiEvent<float> onValueChanged;

  float minValue() const { return minValue_; }
  void set_minValue(float v);
  float maxValue() const { return maxValue_; }
  void set_maxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void set_wholeNumbers(bool v);
  float value() const { return value_; }
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The value as a fraction 0..1 of the range (0 when the range is empty).
  float normalizedValue() const;
  void set_normalizedValue(float t);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void BeforeChildrenLayout() override;
  void Inspect(Inspector& in) override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(glm::vec2 screenPoint);
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace fh
