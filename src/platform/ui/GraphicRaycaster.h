#pragma once
// Lets pointers reach the graphics of the canvas on the same object. Disabled, the canvas
// still draws but lets every pointer through.
#include "platform/ui/UIBehaviour.h"

namespace fh {

class GraphicRaycaster : public UIBehaviour {
  FH_COMPONENT(GraphicRaycaster)
};

}  // namespace fh
