#pragma once
// Base of everything a canvas draws: a colour, and whether pointers can hit it. The layout
// pass asks each visible graphic, in hierarchy order (later on top), to add its draw commands.
#include "platform/core/Color.h"
#include "platform/ui/UiComponent.h"

namespace fh {

class Canvas;
class UiRect;
struct UiDrawList;
struct UiDrawContext;

class Graphic : public UiComponent {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // The nearest canvas at or above this object; null when the graphic is not on a canvas.
  Canvas* canvas() const;
  UiRect* rectTransform() const;

  // Adds this graphic's draw commands, drawn in DrawnColor().
  virtual void Populate(UiDrawList& out, const UiDrawContext& context) const = 0;

  // The colour a control's transition multiplies in (white when none).
  Color tint() const { return tint_; }
  void set_tint(Color c) { tint_ = c; }
  Color DrawnColor() const;

  void Inspect(Inspector& in) override;
  Graphic* AsGraphic() override { return this; }
  // Bad content: a graphic needs a UiRect to be placed. Logs once, then it is skipped.
  void ReportMissingRect();

 private:
  Color tint_ = Color::White();
  bool reportedMissingRect_ = false;
};

}  // namespace fh
