/*
 * Sets the texture offset from total game time rather than adding to it each frame: at speed 0.5,
 * 3 s gives an offset of 1.5.
 */
#include "props/fountain.h"

#include "platform/core/Inspector.h"
#include "platform/render/Material.h"

namespace fh {

void fountain::OnCreate() { rend = GetComponent<Renderer>(); }

void fountain::OnFrame() {
  Material* material = rend ? rend->material() : nullptr;
  if (material) material->set_mainTextureOffset({0.0f, static_cast<float>(Time::time) * scrollSpeed});
}

void fountain::Inspect(Inspector& in) {
  in.Field("scrollSpeed", scrollSpeed);
  in.Field("rend", rend);
}

}  // namespace fh
