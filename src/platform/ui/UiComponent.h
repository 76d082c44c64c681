#pragma once
// Base of every UI component. The layout pass (UiSystem) visits a canvas's objects depth first
// and gives each UI component its moment before the object's children are laid out; that is
// where controls drive the rects and tints of their parts.
#include "platform/core/Component.h"

namespace fh {

class Canvas;
class Graphic;
class RectMask2D;

class UiComponent : public Component {
 public:
  virtual void BeforeChildrenLayout() {}
  // Cheap type tests for the layout walk (no dynamic_cast per role).
  virtual Canvas* AsCanvas() { return nullptr; }
  virtual Graphic* AsGraphic() { return nullptr; }
  virtual RectMask2D* AsMask() { return nullptr; }
};

}  // namespace fh
