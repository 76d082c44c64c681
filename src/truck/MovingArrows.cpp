/*
 * Scrolls a material's main texture by an offset worked out afresh from the game time in each
 * physics step.
 */
#include "truck/MovingArrows.h"

#include "platform/core/Inspector.h"

namespace fh {

void MovingArrows::OnPhysicsStep() {
  const float time = static_cast<float>(Time::time);
  // Taken from the time, not added up: at 2 s a speed of -3 gives -6.
  offsetX = time * scrollSpeedX;
  offsetY = time * scrollSpeedY;
  if (arrowScrollMaterial) arrowScrollMaterial->SetTextureOffset("_MainTex", {offsetX, offsetY});
}

void MovingArrows::Inspect(Inspector& in) {
  MaterialFields material{arrowScrollMaterial.get()};
  in.Field("arrowScrollMaterial", material);
  in.Field("scrollSpeedX", scrollSpeedX);
  in.Field("scrollSpeedY", scrollSpeedY);
  in.Field("offsetX", offsetX);
  in.Field("offsetY", offsetY);
}

}  // namespace fh
