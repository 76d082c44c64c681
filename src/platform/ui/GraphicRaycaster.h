#pragma once
// Lets pointers reach the graphics of the canvas on the same object. Disabled, the canvas
// still draws but lets every pointer through.
#include "platform/ui/UiComponent.h"

namespace fh {

class GraphicRaycaster : public UiComponent {
  FH_COMPONENT(GraphicRaycaster)
};

}  // namespace fh
