/*
 * Works out a canvas scale from either a fixed factor or the screen's ratio to the reference
 * resolution.
 */
#include "platform/ui/CanvasScaling.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Inspector.h"

namespace fh {

float CanvasScaling::ScaleFor(glm::vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  // Avoids dividing by zero and taking the logarithm of a non-positive number.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  // At 2560x720 against 1280x720 with match 0.5, the logs 1 and 0 blend to 0.5, giving about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaling::Inspect(Inspector& in) {
  in.Field("referenceResolution", referenceResolution);
  in.Field("matchWidthOrHeight", matchWidthOrHeight);
  in.Field("scaleFactor", scaleFactor);
}

}  // namespace fh
