#pragma once
// Sets the scale of a root canvas from the screen size: with ScaleWithScreenSize the canvas
// keeps the reference resolution's layout and grows or shrinks with the screen, matching its
// width, its height or a blend (matchWidthOrHeight 0 = width, 1 = height, in log space). The
// canvas always covers the whole screen: no letterbox; the side that does not match gains or
// loses canvas units.
#include <glm/vec2.hpp>

#include "platform/ui/UiComponent.h"

namespace fh {

class CanvasScaling : public UiComponent {
  FH_COMPONENT(CanvasScaling)

 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  static constexpr glm::vec2 kReferenceResolution{1280.0f, 720.0f};

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution = kReferenceResolution;
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;  // ConstantPixelSize only

  // Canvas units to screen pixels for a screen of this size.
  float ScaleFor(glm::vec2 screenSize) const;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
