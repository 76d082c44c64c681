/*
 * Turns a texture or render target into one quad, placed, clipped and scaled by the layout
 * context.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/Inspector.h"
#include "platform/ui/UiDrawList.h"

namespace fh {

void RawImage::Populate(UiDrawList& out, const UiDrawContext& context) const {
  UiQuad q;
  q.corners = context.corners;
  q.color = DrawnColor();
  // At most one source is set on the quad, and the render target takes precedence.
  q.texture = renderTexture ? nullptr : texture.get();
  q.renderTexture = renderTexture.get();
  // Converts position and size to two corners: (0.25, 0, 0.5, 1) becomes 0.25, 0, 0.75, 1.
  q.uv = {uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w};
  q.cornerRadius = cornerRadius * context.pixelsPerUnit;
  q.clip = context.clip;
  if (q.color.a <= 0) return;
  out.Add(q);
}

void RawImage::Inspect(Inspector& in) {
  Graphic::Inspect(in);
  in.Field("uvRect", uvRect);
  in.Field("cornerRadius", cornerRadius);
  in.ReadOnly("hasTexture", texture != nullptr || renderTexture != nullptr);
}

}  // namespace fh
