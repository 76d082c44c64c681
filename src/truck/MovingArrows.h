#pragma once
// Scrolls the texture of an arrow material so the arrows seem to run along the road. The game
// has two identical behaviours for it, MovingArrows and Moving_Arrows.
#include <memory>

#include "platform/core/Core.h"
#include "platform/render/Material.h"

namespace fh {

class MovingArrows : public Component {
  FH_COMPONENT(MovingArrows)

 public:
  std::shared_ptr<Material> arrowScrollMaterial;
  float scrollSpeedX = -3;  // texture widths per second
  float scrollSpeedY = -3;
  float offsetX = 0, offsetY = 0;

  // The offset follows the time since the game started, so every arrow scrolls in step.
  void OnPhysicsStep() override;
  void Inspect(Inspector& in) override;
};

class Moving_Arrows final : public MovingArrows {
  FH_COMPONENT(Moving_Arrows)
};

}  // namespace fh
