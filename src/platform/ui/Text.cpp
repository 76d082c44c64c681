/*
 * Packs a label's string, style and placement into one draw list entry; line breaking and glyph
 * placement are not done here.
 */
#include "platform/ui/Text.h"

#include "platform/core/Inspector.h"
#include "platform/ui/UiDrawList.h"

namespace fh {

Text::Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

void Text::Populate(UiDrawList& out, const UiDrawContext& context) const {
  // Nothing is added for an empty label or a size that is not positive.
  if (text.empty() || fontSize <= 0) return;
  UiText t;
  t.text = text;
  t.corners = context.corners;
  // Canvas units become screen pixels: size 14 at 2 pixels per unit draws at 28.
  t.pixelSize = static_cast<float>(fontSize) * context.pixelsPerUnit;
  t.lineSpacing = lineSpacing;
  t.alignment = alignment;
  t.fontStyle = fontStyle;
  t.wrap = wrap;
  t.color = DrawnColor();
  t.clip = context.clip;
  out.Add(std::move(t));
}

void Text::Inspect(Inspector& in) {
  Graphic::Inspect(in);
  in.Field("text", text);
  in.Field("fontSize", fontSize);
  in.Field("alignment", alignment);
  in.Field("fontStyle", fontStyle);
  in.Field("lineSpacing", lineSpacing);
}

}  // namespace fh
