/*
 * Shared behaviour of drawable UI components: finding their canvas and rect, mixing their colour
 * with a control's tint, and reporting a missing rect.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace fh {

// Searched anew on each call, so moving the object to another canvas needs no update here.
Canvas* Graphic::canvas() const { return sceneObject()->GetComponentInParent<Canvas>(); }
UiRect* Graphic::rectTransform() const { return GetComponent<UiRect>(); }

Color Graphic::DrawnColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

void Graphic::ReportMissingRect() {
  // The flag is not cleared again, so one component logs at most once however often it is skipped.
  if (reportedMissingRect_) return;
  reportedMissingRect_ = true;
  Log::Error("UI: '" + sceneObject()->name + "' has a " + std::string(TypeName()) +
                  " but no UiRect; it is not drawn");
}

void Graphic::Inspect(Inspector& in) {
  in.Field("color", color);
  in.Field("raycastTarget", raycastTarget);
}

}  // namespace fh
