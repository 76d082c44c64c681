#pragma once
// Clips the drawing and the pointer hits of everything below this object to its rect (the
// screen-aligned box around it), as a scroll view's viewport does.
#include "platform/ui/UiComponent.h"

namespace fh {

class RectMask2D : public UiComponent {
  FH_COMPONENT(RectMask2D)

 public:
  RectMask2D* AsMask() override { return this; }
};

}  // namespace fh
