#include "platform/ui/Graphic.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Inspector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace fh {

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }
RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawnColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

void Graphic::ReportMissingRect() {
  if (reportedMissingRect_) return;
  reportedMissingRect_ = true;
  Debug::LogError("UI: '" + gameObject()->name + "' has a " + std::string(TypeName()) +
                  " but no RectTransform; it is not drawn");
}

void Graphic::Inspect(Inspector& in) {
  in.Field("color", color);
  in.Field("raycastTarget", raycastTarget);
}

}  // namespace fh
