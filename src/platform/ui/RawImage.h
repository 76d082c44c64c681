#pragma once
// A texture or a render target (a camera's picture) shown in a rect, with a uv window.
// cornerRadius rounds its corners (canvas units); half the side of a square makes it a disc.
#include <glm/vec4.hpp>
#include <memory>

#include "platform/ui/Graphic.h"

namespace fh {

class Texture2D;
class RenderTexture;

class RawImage : public Graphic {
  FH_COMPONENT(RawImage)

 public:
  std::shared_ptr<Texture2D> texture;
  std::shared_ptr<RenderTexture> renderTexture;  // drawn instead of texture when set
  glm::vec4 uvRect{0, 0, 1, 1};                  // x, y, width, height in uv units
  float cornerRadius = 0;                        // canvas units

  void Populate(UiDrawList& out, const UiDrawContext& context) const override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
