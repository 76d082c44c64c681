/*
 * Turns an image component into one quad, combining its tinted colour, sprite and fill settings
 * with the corners, clip and scale supplied by the layout context.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Inspector.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiDrawList.h"

namespace fh {
namespace {

UiFill FillOf(Image::Type type, Image::FillMethod method) {
  // The fill method counts only for the Filled type; Simple images ignore it and are drawn whole.
  if (type != Image::Type::Filled) return UiFill::None;
  switch (method) {
    case Image::FillMethod::Horizontal:
      return UiFill::Horizontal;
    case Image::FillMethod::Vertical:
      return UiFill::Vertical;
    case Image::FillMethod::Radial360:
      return UiFill::Radial360;
  }
  return UiFill::None;
}

}  // namespace

// NaN needs its own case because std::clamp would let it through: comparisons with NaN are false.
void Image::set_fillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::Populate(UiDrawList& out, const UiDrawContext& context) const {
  UiQuad q;
  q.corners = context.corners;
  q.color = DrawnColor();
  q.texture = sprite.get();
  q.fill = FillOf(type, fillMethod);
  q.fillAmount = fillAmount_;
  q.fillOrigin = fillOrigin;
  q.fillClockwise = fillClockwise;
  // Canvas units become pixels: a radius of 8 at 2 pixels per unit gives 16.
  q.cornerRadius = cornerRadius * context.pixelsPerUnit;
  q.clip = context.clip;
  // Skips quads that would show nothing. A fill amount of 0 hides only a filled image, not a
  // simple one.
  if (q.color.a <= 0 || (q.fill != UiFill::None && fillAmount_ <= 0)) return;
  out.Add(q);
}

void Image::Inspect(Inspector& in) {
  Graphic::Inspect(in);
  // Goes through the setter so that edited values are clamped too.
  in.Property(
      "fillAmount", [this] { return fillAmount(); }, [this](float v) { set_fillAmount(v); });
  in.Field("type", type);
  in.Field("fillMethod", fillMethod);
  in.Field("fillOrigin", fillOrigin);
  in.Field("fillClockwise", fillClockwise);
  in.Field("cornerRadius", cornerRadius);
  in.ReadOnly("hasSprite", sprite != nullptr);
}

}  // namespace fh
