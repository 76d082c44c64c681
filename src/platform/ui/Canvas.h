#pragma once
// A canvas: the root of a UI tree drawn over the 3D view (screen-space overlay). Canvases are
// drawn in order of sortingOrder (higher on top) and a pointer reaches the top-most one it
// hits. A panel is shown and hidden by enabling its canvas (drawing) and its GraphicRaycaster
// (pointer input). A canvas inside another canvas draws with its parent unless it overrides
// the sorting; disabling it hides its subtree.
#include "platform/ui/UiComponent.h"

namespace fh {

class GraphicRaycaster;

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public UiComponent {
  FH_COMPONENT(Canvas)

 public:
  Canvas();
  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only: sort by its own sortingOrder

  // The canvas above this one, or null for a root canvas.
  Canvas* parentCanvas() const;
  bool isRootCanvas() const { return parentCanvas() == nullptr; }
  Canvas* rootCanvas();
  // Canvas units to screen pixels; set by the root's CanvasScaling in the layout pass.
  float scaleFactor() const;
  // Drawn: active, enabled, and so is every canvas above it.
  bool IsVisible() const;
  // Takes pointer input: visible and its GraphicRaycaster is enabled.
  bool IsRaycastable() const;
  GraphicRaycaster* raycaster() const;

  void Inspect(Inspector& in) override;
  Canvas* AsCanvas() override { return this; }

  // Layout pass.
  void set_scaleFactor(float s) { scaleFactor_ = s; }

 private:
  float scaleFactor_ = 1.0f;
};

}  // namespace fh
